#include "engine/net/Downloader.h"
#include "host/binding/Bind.h"
#include "host/binding/HoldForever.h"

namespace vantor2dpython {
namespace {

template <class... Args>
void report(const PyRef& callable, const DownloadTask& task, const Args&... args) {
    call(callable, task.identifier, task.storagePath, args...);
}

}  // namespace

// To scripts this is a "Ref" without an engine object: the downloader is the record's own.
struct CPyDownLoader : ObjectRecord {
    RefPtr<Downloader> downloader;

    static void __init__(CPyDownLoader& self) { self.downloader = makeRef<Downloader>(); }

    static void createDownloadFileTask_Callable(CPyDownLoader& self, const char* url, const char* storagePath,
                                                const char* identifier) {
        if (self.downloader) self.downloader->createDownloadFileTask(url, storagePath, identifier);
    }

    static void createDownloadDataTask_Callable(CPyDownLoader& self, const char* url, const char* identifier) {
        if (self.downloader) self.downloader->createDownloadDataTask(url, identifier);
    }

    static void setErrorCallBack_Callable(CPyDownLoader& self, const PyRef& callable) {
        holdForever(callable);
        if (!self.downloader) return;
        self.downloader->onTaskError = [callable](const auto&... event) { report(callable, event...); };
    }

    static void setFileSuccessCallBack_Callable(CPyDownLoader& self, const PyRef& callable) {
        holdForever(callable);
        if (!self.downloader) return;
        self.downloader->onFileTaskSuccess = [callable](const DownloadTask& task) { report(callable, task); };
    }

    static void setDataSuccessCallBack_Callable(CPyDownLoader& self, const PyRef& callable) {
        holdForever(callable);
        if (!self.downloader) return;
        self.downloader->onDataTaskSuccess = [callable](const DownloadTask& task, const std::string&) {
            report(callable, task);
        };
    }

    static void setProgressCallBack_Callable(CPyDownLoader& self, const PyRef& callable) {
        holdForever(callable);
        if (!self.downloader) return;
        self.downloader->onTaskProgress = [callable](const DownloadTask& task, uint64_t step, TransferProgress total) {
            report(callable, task, Long{static_cast<long>(step)}, Long{static_cast<long>(total.received)},
                   Long{static_cast<long>(total.expected)});
        };
    }
};

KESTAR_BIND(CPyDownLoader) {
    KESTAR_METHODS(createDownloadFileTask, createDownloadDataTask, setErrorCallBack, setFileSuccessCallBack,
                   setDataSuccessCallBack, setProgressCallBack);
}

}  // namespace vantor2dpython
