/*
 * Checks the two comparisons behind an upgrade: the local version against the server's, and the
 * writable folder's against the package's. Parts are compared as numbers, so 1.2.10 is later than
 * 1.2.9.
 */
#include <gtest/gtest.h>

#include "app/Version.h"

using namespace vantor2d;

TEST(Version, JudgesTheServersVersion) {
    using enum VersionVerdict;
    // "1..2.4b." counts as 1.2.4, with empty parts and trailing letters dropped. "1.02.3" equals
    // 1.2.3 in numbers but not as text, and gets another verdict than the identical text does.
    const std::tuple<const char*, const char*, VersionVerdict> cases[] = {
        {"1.2.3", "1.2.3", DownloadResources},  {"1.2.3", "1.3.0", DownloadResources},
        {"1.2.9", "1.2.10", DownloadResources}, {"1.2.3", "1..2.4b.", DownloadResources},
        {"1.3.0", "1.2.9", StartGame},          {"2.0.0", "1.5.0", StartGame},
        {"1.2.3", "1.02.3", StartGame},         {"1.2.3", "2.0.0", NeedsNewPackage},
        {"1.2", "1.2.1", NeedsNewPackage},      {"1.2.3.4", "1.2.3.5", NeedsNewPackage},
    };
    for (const auto& [local, remote, verdict] : cases) {
        EXPECT_EQ(judgeVersion(local, remote), verdict) << local << " against " << remote;
    }
}

TEST(Version, ComparesTheWritableFolderWithThePackage) {
    // Being behind and being shown are separate answers: "1.2" is behind "1.2.0" and is shown all
    // the same.
    const std::tuple<const char*, const char*, bool, const char*> cases[] = {
        {"1.0.5", "1.0.10", true, "1.0.10"},  {"1.0.10", "1.0.5", false, "1.0.10"}, {"1.2", "1.2.0", true, "1.2"},
        {"1.0.0.1", "1.0.0", false, "1.0.0"}, {"1.00.0", "1.0.0", false, "1.00.0"}, {"", "1.0.0", true, ""},
    };
    for (const auto& [local, packaged, behind, shown] : cases) {
        EXPECT_EQ(isBehindPackage(local, packaged), behind) << local << " against " << packaged;
        EXPECT_EQ(chooseShownVersion(local, packaged), shown);
    }
}
