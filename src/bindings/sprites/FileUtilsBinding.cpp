/*
 * Offers the engine's file services and the key setters of its texture archives to scripts as
 * static methods, so no script object is needed to call them. Most names point straight at engine
 * functions. Two templates convert folder lists between Python sequences and vectors of strings,
 * and the adapters fetch the FileUtils instance anew on each call instead of keeping it, which
 * matters because scripts can also call `destroyInstance`.
 */
#include "engine/platform/FileUtils.h"
#include "engine/platform/TextureArchive.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {
namespace {

using Texts = std::vector<std::string>;

// Sets a list of folders from a sequence of texts. What is no sequence is ignored.
template <void (FileUtils::*Setter)(const Texts&)>
void setFolders(PyObject* sequence) {
    // Lists and tuples pass this check; a number or None returns here with the folders unchanged.
    if (!PySequence_Check(sequence)) return;
    // The full list is gathered first and handed over in one call, so the order of the sequence is
    // kept and an empty sequence sets an empty list.
    Texts texts;
    for (const PyRef& item : itemsOf(sequence)) {
        const char* text = nullptr;
        parseValue(item.get(), "s", &text);
        // `text` points into storage owned by the Python item, so it is copied into a string of
        // its own while `item` still holds that object.
        texts.emplace_back(text);
    }
    (FileUtils::getInstance().*Setter)(texts);
}

template <Texts (FileUtils::*Getter)() const>
PyRef getFolders() {
    // The script gets a tuple, a snapshot that it cannot alter; changing the folders takes a call
    // to the setter. The temporary list may go at the end of this line because the tuple holds its
    // own references to the items.
    return PyRef::checked(PyList_AsTuple(makeList((FileUtils::getInstance().*Getter)()).get()));
}

}  // namespace

struct CPyFileUtils : __CPyClassBase {
    static constexpr auto destroyInstance_Callable = &FileUtils::destroyInstance;
    static constexpr auto getDataFromFile_Callable = &FileUtils::readFile;
    static constexpr auto getFileDataFromZip_Callable = &FileUtils::getFileDataFromZip;
    static constexpr auto fullPathForFilename_Callable = &FileUtils::fullPathForFilename;
    static constexpr auto fullPathFromRelativeFile_Callable = &FileUtils::fullPathFromRelativeFile;
    // The template argument picks the engine member, so search paths and resolution orders share
    // one conversion.
    static constexpr auto setSearchResolutionsOrder_Callable = &setFolders<&FileUtils::setSearchResolutionsOrder>;
    static constexpr auto addSearchResolutionsOrder_Callable = &FileUtils::addSearchResolutionsOrder;
    static constexpr auto getSearchResolutionsOrder_Callable = &getFolders<&FileUtils::getSearchResolutionsOrder>;
    static constexpr auto setSearchPaths_Callable = &setFolders<&FileUtils::setSearchPaths>;
    static constexpr auto getSearchPaths_Callable = &getFolders<&FileUtils::getSearchPaths>;
    static constexpr auto getWritablePath_Callable = &FileUtils::getWritablePath;
    static constexpr auto isFileExist_Callable = &FileUtils::isFileExist;
    static constexpr auto isAbsolutePath_Callable = &FileUtils::isAbsolutePath;
    static constexpr auto setPopupNotify_Callable = &FileUtils::setPopupNotify;
    static constexpr auto isPopupNotify_Callable = &FileUtils::isPopupNotify;

    static void addSearchPath_Callable(const std::string& path) { FileUtils::getInstance().addSearchPath(path); }

    // Copies a file.
    static bool writeDataToFile_Callable(const std::string& source, const std::string& destination) {
        // The source is read into memory in full before the destination is opened for writing. If
        // the read gives nothing, the `&&` below stops there, the destination is left alone and
        // the answer is False.
        const auto bytes = FileUtils::getInstance().readFile(source);
        return bytes &&
               FileUtils::writeFileAtomically(FileUtils::getInstance().fullPathForWriting(destination), *bytes);
    }
};

KESTAR_BIND(CPyFileUtils) {
    KESTAR_STATIC_METHODS(destroyInstance, getDataFromFile, writeDataToFile, getFileDataFromZip, fullPathForFilename,
                          fullPathFromRelativeFile, setSearchResolutionsOrder, addSearchResolutionsOrder,
                          getSearchResolutionsOrder, setSearchPaths, addSearchPath, getSearchPaths, getWritablePath,
                          isFileExist, isAbsolutePath, setPopupNotify, isPopupNotify);
}

// Write only: scripts can set the key or its parts, but nothing bound here reads them back.
struct CPyZipUtils : __CPyClassBase {
    static constexpr auto setPvrEncryptionKeyPart_Callable = &ZipUtils::setPvrEncryptionKeyPart;
    static constexpr auto setPvrEncryptionKey_Callable = &ZipUtils::setPvrEncryptionKey;
};

KESTAR_BIND(CPyZipUtils) {
    KESTAR_STATIC_METHODS(setPvrEncryptionKeyPart, setPvrEncryptionKey);
}

}  // namespace vantor2dpython
