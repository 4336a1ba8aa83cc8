#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Worker.h"
#include "engine/net/TransferQueue.h"
#include "engine/scene/EventListener.h"
#include "engine/update/AssetsEvent.h"
#include "engine/update/Manifest.h"
#include "engine/update/UpdateStore.h"

namespace vantor2d {

// Brings the storage folder to the server's version. It reports a new version and then waits to be told to update.
// Events arrive on the frame thread, never inside a call. After a failure it spaces its attempts, however often it is
// asked. Whoever wants the update holds it; dropping it stops all transfers.
class AssetsManager : public Ref {
public:
    enum class State : int32_t {
        Unchecked = 0,
        Checking = 1,
        NeedUpdate = 7,
        Updating = 8,
        UpToDate = 10,
        FailToUpdate = 11,
    };

    // Asked about each downloaded file before its digest is checked.
    using VerifyCallback = std::function<bool(const std::string& path, int64_t expectedSize)>;

    // The manifest describes what is installed until the storage folder has one of its own.
    AssetsManager(std::string manifestPath, std::string storagePath);

    void setVerifyCallback(VerifyCallback callback) { verify_ = std::move(callback); }
    // A listener to this manager's events, for the event dispatcher.
    RefPtr<EventListener> createListener(std::function<void(const AssetsEvent&)> callback) const;

    // Both do nothing while a check or an update is under way. Until a new version has been reported, update checks.
    void checkUpdate();
    void update();

    State getState() const { return state_; }
    const Manifest& getLocalManifest() const { return local_; }
    const Manifest& getRemoteManifest() const { return remote_; }
    size_t getTotalToDownload() const { return changes_.size(); }
    size_t getTotalWaitToDownload() const { return waiting_; }

protected:
    ~AssetsManager() override;

private:
    using Clock = std::chrono::steady_clock;
    using Code = AssetsEvent::Code;
    using ManifestCallback = std::function<void(Manifest manifest, std::string text)>;

    void startAttempt(State state);
    void loadLocalManifest();
    void fetchManifest(const std::string& url, ManifestCallback onFetched);
    void fetchProjectManifest();
    void reportUpToDate();

    void downloadChanges();
    void download(const std::string& path);
    void checkStaged(const std::string& path, std::function<void(bool sound)> then);
    void settle(const std::string& path, bool verified);
    void install();

    // The job gives way to `onError` when it throws. `then` runs on the frame thread, if the manager still lives.
    template <class Result>
    void runInBackground(std::function<Result()> job, Result onError, std::function<void(Result)> then);
    void fail(Code code);
    void countBytes(const std::string& path, int64_t received);
    void dispatch(Code code, const std::string& assetId = {});
    std::string getEventName() const;

    const std::string manifestPath_;
    const std::string storagePath_;
    const UpdateStore store_;
    VerifyCallback verify_;
    State state_ = State::Unchecked;

    Manifest local_;
    Manifest remote_;
    std::string remoteText_;

    Assets changes_;
    std::map<std::string, int64_t> receivedByFile_;
    int64_t totalBytes_ = 0;
    int64_t receivedBytes_ = 0;
    size_t waiting_ = 0;
    size_t verified_ = 0;

    Clock::duration retryDelay_{};
    Clock::time_point nextAttempt_;

    // Reference counts belong to the frame thread, so background jobs watch this in their place.
    const std::shared_ptr<bool> alive_ = std::make_shared<bool>();
    TransferQueue transfers_{6};
    Worker worker_;
};

}  // namespace vantor2d
