/*
 * Streams the entries of an archive, in index order, to the paths that the callback chooses. The
 * first failure ends the work with an exception, and files extracted before it stay on the disk
 * for the caller to deal with.
 */
#include "engine/update/Unzip.h"

#include <zip.h>

#include <fstream>
#include <memory>

namespace vantor2d {
namespace {

// Reads to the end, where libzip checks the CRC, and never past the size that the archive declares.
void extract(zip_t* archive, const zip_stat_t& member, const std::string& path) {
    // If the entry cannot be opened, the loop is skipped and count stays -1, which the check after
    // it refuses.
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> input(zip_fopen_index(archive, member.index, 0),
                                                                   zip_fclose);
    std::ofstream output(path, std::ios::binary);
    // This throws at once if the file did not open, and later on any failed write.
    output.exceptions(std::ios::failbit | std::ios::badbit);
    char block[65536];
    zip_uint64_t total = 0;
    zip_int64_t count = -1;
    // The total grows before the block is written, so a block that passes the declared size is not
    // written and leaves count above zero.
    while (input && (count = zip_fread(input.get(), block, sizeof block)) > 0 && (total += count) <= member.size) {
        output.write(block, count);
    }
    if (count != 0 || total != member.size) throw ArchiveError(std::string(member.name) + " is damaged in its archive");
    // Closing flushes the last bytes. Left to the destructor, a failure there would go unnoticed.
    output.close();
}

}  // namespace

void unzip(const std::string& archivePath, const std::function<std::string(const std::string& name)>& place) {
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(archivePath.c_str(), ZIP_RDONLY, nullptr),
                                                                 zip_discard);
    if (!archive) throw ArchiveError("a file to unpack is no zip archive");
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t member;
        if (zip_stat_index(archive.get(), index, 0, &member) != 0) throw ArchiveError(zip_strerror(archive.get()));
        const std::string name = member.name;
        if (!name.ends_with('/')) extract(archive.get(), member, place(name));
    }
}

}  // namespace vantor2d
