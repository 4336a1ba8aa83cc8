/*
 * Updates a game's files from a server. An attempt first finishes an installation that was cut
 * short, then reads the local manifest, compares versions and fetches the project manifest. An
 * update then stages and checks each changed file, and installs them once all are verified. state_
 * decides which calls have an effect and what a failure means. Slow disk work runs on a worker
 * with copies of the data, and its result returns to the frame thread. Listeners hear of it all
 * through dispatch.
 */
#include "engine/update/AssetsManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/net/Address.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/update/Unzip.h"

namespace vantor2d {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kFirstRetryDelay = 500ms;
constexpr std::chrono::milliseconds kLongestRetryDelay = 10s;
// A server slower than 1 KiB a second would hold the start for as long as it likes.
constexpr uint64_t kSlowestBytesPerWindow = 30 << 10;
// Belongs with the floor above: 30 << 10 is 30720 bytes, which over 30 s makes 1024 a second, so
// change both together.
constexpr std::chrono::seconds kSpeedWindow = 30s;

// Only a manifest that lies on this device may point at the device's files.
AddressPolicy policyOfManifestAt(const std::string& url) {
    return Address(url).scheme == "file" ? AddressPolicy::SecureOrFile : AddressPolicy::Secure;
}

// All three count, because a project manifest is installed and then trusted as a local one.
bool namesAllowedAddresses(const Manifest& manifest, AddressPolicy policy) {
    return isAddressAllowed(manifest.versionUrl, policy) && isAddressAllowed(manifest.manifestUrl, policy) &&
           isAddressAllowed(manifest.filesUrl, policy);
}

float percentage(double part, double whole) {
    // 3 of 4 gives 75. A whole of zero, as with no changes to fetch, gives 0 instead of a division
    // by zero.
    return whole > 0 ? static_cast<float>(100 * part / whole) : 0;
}

}  // namespace

// store_ is built from the member, as the argument has been moved from by then. So storagePath_
// has to be declared before store_.
AssetsManager::AssetsManager(std::string manifestPath, std::string storagePath)
    : manifestPath_(std::move(manifestPath)), storagePath_(std::move(storagePath)), store_(storagePath_) {}

AssetsManager::~AssetsManager() {
    // The callback that startAttempt schedules captures this, and must not run once the manager is
    // gone.
    Director::getInstance().getScheduler()->unscheduleUpdate(this);
}

RefPtr<EventListener> AssetsManager::createListener(std::function<void(const AssetsEvent&)> callback) const {
    return makeRef<EventListenerCustom>(getEventName(), [callback = std::move(callback)](Ref* payload) {
        // The event is passed by reference for the length of the call; a listener copies what it
        // needs later.
        if (const auto* event = refCast<AssetsEvent>(payload)) callback(*event);
    });
}

void AssetsManager::checkUpdate() {
    if (state_ != State::Checking && state_ != State::Updating) startAttempt(State::Checking);
}

void AssetsManager::update() {
    // A version that was found is downloaded right away, a failed update starts a new attempt that
    // is still an update, and other states lead to a check first.
    if (state_ == State::NeedUpdate) {
        // Set before the work is posted, so that a second call in the meantime does not start a
        // second download.
        state_ = State::Updating;
        // Posted, so that the listeners do not run inside this call. The manager may be gone by
        // then, hence the check of alive before this is used.
        postToFrameThread([this, alive = std::weak_ptr(alive_)] {
            if (!alive.expired()) RefPtr(this)->downloadChanges();
        });
    } else if (state_ == State::FailToUpdate) {
        startAttempt(State::Updating);
    } else {
        checkUpdate();
    }
}

// The pause is real time, whatever a frame is worth: it is the server that needs it.
void AssetsManager::startAttempt(State state) {
    state_ = state;
    Scheduler* scheduler = Director::getInstance().getScheduler();
    const auto startWhenDue = [this, scheduler](float) {
        if (Clock::now() < nextAttempt_) return;
        // The callback runs each frame until the pause is over; taking it off here makes the
        // attempt begin only once.
        scheduler->unscheduleUpdate(this);
        // No version is judged, and so no game started, while an installation is half done.
        // A damaged journal keeps failing here, and the next start installs the package afresh; one whose removal or
        // rename fails throws, and is tried again.
        const auto finish = [store = store_] { return store.finishInstall() != UpdateStore::Finish::Damaged; };
        runInBackground<bool>(finish, false, [this](bool whole) {
            if (whole) return loadLocalManifest();
            // Makes fail end in FailToUpdate, even if only a check was asked for, so that update
            // can try again.
            state_ = State::Updating;
            fail(Code::UpdateFailed);
        });
    };
    scheduler->scheduleUpdate(startWhenDue, this, 0, false);
}

void AssetsManager::loadLocalManifest() {
    const std::string stored = storagePath_ + kProjectManifest;
    // The manifest in the storage, where there is one, goes before the one at manifestPath_.
    local_ = Manifest::read(FileUtils::getInstance().isFileExist(stored) ? stored : manifestPath_);
    if (!local_.isVersionLoaded()) {
        // Leaves the checking state, so that checkUpdate can be called again. No retry delay is
        // set, as fail is not involved.
        state_ = State::Unchecked;
        return dispatch(Code::NoLocalManifest);
    }
    // A retry reads the project manifest anew: the update may have failed because the server has moved on.
    if (state_ == State::Updating) return fetchProjectManifest();
    fetchManifest(local_.versionUrl, [this](const Manifest& latest, const std::string&) {
        // Only equality counts: a lower version on the server is taken as a new one too.
        latest.version == local_.version ? reportUpToDate() : fetchProjectManifest();
    });
}

// The addresses passed in come from the local manifest, so files are allowed here. Addresses named
// by the fetched manifest are judged in fetchProjectManifest.
void AssetsManager::fetchManifest(const std::string& url, ManifestCallback onFetched) {
    transfers_.add({.url = url,
                    .policy = AddressPolicy::SecureOrFile,
                    .byteLimit = Manifest::kLargestText,
                    .floorBytes = kSlowestBytesPerWindow,
                    .floorWindow = kSpeedWindow},
                   [this, onFetched = std::move(onFetched)](TransferResult& result) {
                       // A listener may drop the last reference to the manager while the result is
                       // being handled.
                       const RefPtr hold(this);
                       if (!result.succeeded()) {
                           log("Cannot fetch a manifest: %s", result.errorText.c_str());
                           return fail(Code::ManifestDownloadFailed);
                       }
                       Manifest manifest = Manifest::parse(result.body);
                       if (!manifest.isVersionLoaded()) return fail(Code::ManifestParseFailed);
                       onFetched(std::move(manifest), std::move(result.body));
                   });
}

void AssetsManager::fetchProjectManifest() {
    fetchManifest(local_.manifestUrl, [this](Manifest latest, std::string text) {
        // Compared again, because a retry skips the first comparison and the two manifests are
        // fetched separately.
        if (latest.version == local_.version) return reportUpToDate();
        if (!latest.listsFiles || !namesAllowedAddresses(latest, policyOfManifestAt(local_.manifestUrl))) {
            log("The server's project manifest lists no files, or names an address that is not allowed");
            return fail(Code::ManifestParseFailed);
        }
        // Worked out before remote_ is overwritten. If update was called for 1.2 and the retry
        // finds 1.2, the download goes on; if it finds 1.3, that is announced and waits for
        // another update.
        const bool agreed = state_ == State::Updating && latest.version == remote_.version;
        remote_ = std::move(latest);
        remoteText_ = std::move(text);
        if (agreed) return downloadChanges();
        state_ = State::NeedUpdate;
        dispatch(Code::NewVersionFound);
    });
}

void AssetsManager::reportUpToDate() {
    state_ = State::UpToDate;
    dispatch(Code::AlreadyUpToDate);
}

void AssetsManager::downloadChanges() {
    // The paths come from the server and name places in the store, so all are judged before one is
    // used. A single bad one fails the whole update.
    for (const auto& [path, asset] : remote_.files) {
        if (UpdateStore::isSafePath(path)) continue;
        dispatch(Code::AssetFailed, path);
        return fail(Code::UpdateFailed);
    }

    changes_ = store_.getChanges(local_, remote_);
    // A retry comes through here as well, so the counts start from zero before the first Progress
    // goes out.
    receivedByFile_.clear();
    totalBytes_ = receivedBytes_ = 0;
    for (const auto& [path, asset] : changes_) totalBytes_ += asset.size;
    // Holds the full number before any check starts, so that it reaches zero only with the last
    // file.
    waiting_ = changes_.size();
    verified_ = 0;
    dispatch(Code::Progress);

    // Without files settle would never run, yet the new manifest still has to be installed.
    if (changes_.empty()) return install();
    for (const auto& change : changes_) {
        // A file that is already staged and sound, for example from a failed attempt, is not
        // fetched again.
        checkStaged(change.first,
                    [this, path = change.first](bool sound) { sound ? settle(path, true) : download(path); });
    }
}

void AssetsManager::download(const std::string& path) {
    // Throws if the path is not among the changes, so changes_ has to stay as it is until the last
    // file has settled.
    const Asset& asset = changes_.at(path);
    const std::string staged = store_.getStagedPath(path, asset);
    const auto conclude = [this, path, staged](bool sound) {
        // Removes what failed the checks or was left by a broken transfer, so that the next
        // attempt fetches it anew.
        if (!sound) std::remove(staged.c_str());
        settle(path, sound);
    };
    transfers_.add(
        {.url = remote_.getFileAddress(path),
         .policy = policyOfManifestAt(local_.manifestUrl),
         .destination = staged,
         .byteLimit = static_cast<uint64_t>(asset.size),
         .floorBytes = kSlowestBytesPerWindow,
         .floorWindow = kSpeedWindow},
        [this, path, staged, size = asset.size, conclude](const TransferResult& result) {
            const RefPtr hold(this);
            if (!result.succeeded()) log("Cannot fetch %s: %s", path.c_str(), result.errorText.c_str());
            // Copied, because the callback may replace verify_ while it runs.
            const VerifyCallback verify = verify_;
            // The caller's check is optional and comes on top: a file that passes it still has to
            // pass the store's own.
            if (!result.succeeded() || (verify && !verify(staged, size))) return conclude(false);
            checkStaged(path, conclude);
        },
        [this, path](TransferProgress progress) {
            countBytes(path, static_cast<int64_t>(progress.received));
            dispatch(Code::Progress, path);
        });
}

void AssetsManager::checkStaged(const std::string& path, std::function<void(bool sound)> then) {
    runInBackground<bool>([store = store_, path, asset = changes_.at(path)] { return store.holds(path, asset); }, false,
                          std::move(then));
}

void AssetsManager::settle(const std::string& path, bool verified) {
    --waiting_;
    verified_ += verified;
    // A verified file counts with its full size, even if it was already staged and nothing came
    // in. A failed one gives its bytes back.
    countBytes(path, verified ? changes_.at(path).size : 0);
    dispatch(verified ? Code::AssetUpdated : Code::AssetFailed, path);
    // One failure does not stop the other files. With 3 changes and 1 failure the update fails
    // after the third has settled, and the 2 sound files stay staged.
    if (waiting_ == 0) verified_ == changes_.size() ? install() : fail(Code::UpdateFailed);
}

void AssetsManager::install() {
    const auto job = [store = store_, local = local_, remote = remote_, text = remoteText_] {
        try {
            store.install(local, remote, text);
            return Code::UpdateFinished;
        } catch (const ArchiveError& error) {
            log("Cannot unpack the update: %s", error.what());
            return Code::DecompressFailed;
        }
    };
    runInBackground<Code>(job, Code::UpdateFailed, [this](Code outcome) {
        if (outcome != Code::UpdateFinished) return fail(outcome);
        // Only after success, so that a failed installation is still compared with the old
        // version.
        local_ = remote_;
        state_ = State::UpToDate;
        dispatch(outcome);
    });
}

// Runs the job on the worker, then hands its result to the frame thread. A std::exception turns
// into onError. The job must not touch the manager, which may be destroyed meanwhile; then the
// result is dropped.
template <class Result>
void AssetsManager::runInBackground(std::function<Result()> job, Result onError, std::function<void(Result)> then) {
    worker_.submit([this, alive = std::weak_ptr(alive_), job = std::move(job), onError, then = std::move(then)] {
        Result result = onError;
        try {
            result = job();
        } catch (const std::exception& error) {
            log("Cannot store the update: %s", error.what());
        }
        postToFrameThread([this, alive, result, then] {
            if (alive.expired()) return;
            const RefPtr hold(this);
            then(result);
        });
    });
}

// Once an update has begun, whatever goes wrong is a failed update, which may be tried again.
void AssetsManager::fail(Code code) {
    // From zero the delay goes to 500 ms, then 1, 2, 4 and 8 s, and stays at 10 s after that.
    retryDelay_ = std::clamp<Clock::duration>(2 * retryDelay_, kFirstRetryDelay, kLongestRetryDelay);
    nextAttempt_ = Clock::now() + retryDelay_;
    const bool updating = state_ == State::Updating;
    state_ = updating ? State::FailToUpdate : State::Unchecked;
    // A bad archive keeps its own code, though the state is FailToUpdate all the same. Outside an
    // update each code goes out as it is.
    dispatch(updating && code != Code::DecompressFailed ? Code::UpdateFailed : code);
}

void AssetsManager::countBytes(const std::string& path, int64_t received) {
    // Takes the file's running total, not the increase: reports of 300 and then 500 add 300 and
    // 200, and a final 0 takes the 500 off again.
    receivedBytes_ += received - std::exchange(receivedByFile_[path], received);
}

void AssetsManager::dispatch(Code code, const std::string& assetId) {
    // Keeps the manager alive if a listener drops it during the event.
    const RefPtr hold(this);
    const auto event = makeRef<AssetsEvent>();
    event->code = code;
    event->assetId = assetId;
    event->totalBytes = static_cast<double>(totalBytes_);
    event->bytesReceived = static_cast<double>(receivedBytes_);
    if (const auto file = receivedByFile_.find(assetId); file != receivedByFile_.end()) {
        event->fileBytesReceived = static_cast<double>(file->second);
    }
    // An update without changed files has totals of zero, which would show as 0 percent at the
    // end.
    const bool finished = code == Code::UpdateFinished;
    event->percent = finished ? 100 : percentage(event->bytesReceived, event->totalBytes);
    event->percentByFile =
        finished ? 100 : percentage(static_cast<double>(verified_), static_cast<double>(changes_.size()));
    Director::getInstance().getEventDispatcher()->dispatchCustomEvent(getEventName(), event.get());
}

std::string AssetsManager::getEventName() const {
    // The storage path keeps apart the events of managers that store in different places.
    return "assets manager of " + storagePath_;
}

}  // namespace vantor2d
