#include "helper/DebugFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <regex>

TEST(DebugFile, InactiveWritesNothingThenEntriesHaveTheirFormat) {
    LOG(L"before activation");
    EXPECT_EQ(testsupport::newestDebugLog(), "");

    DebugFile::instance().setActive(true);
    int line = __LINE__ + 1;
    LOG(L"SDL2.0Application: quit() called.");
    LOG(L"Width = " << 800 << L", scale " << 0.5f << ", narrow "
                    << "text" << L" \u00e9\u0175");

    std::string log = testsupport::newestDebugLog();
    std::string expectedFirst = "\xEF\xBB\xBFSDL2.0Application: quit() called.\n\t\t\t\t\t\t\t\t\t\t(" +
                                std::string(__FILE__) + "  line:" + std::to_string(line) + ")\n\n";
    ASSERT_GE(log.size(), expectedFirst.size());
    EXPECT_EQ(log.substr(0, expectedFirst.size()), expectedFirst);
    EXPECT_NE(log.find("Width = 800, scale 0.5, narrow text \xC3\xA9\xC5\xB5\n"), std::string::npos);
    EXPECT_EQ(log.find("before activation"), std::string::npos);
}

TEST(DebugFile, FileNameIsTheStartTimeInSeconds) {
    EXPECT_EQ(DebugFile::fileNameFor(1765800000LL), L"VexleyDebugFile-1765800000.txt");
    std::wstring path = DebugFile::instance().getFilePath().str();
    EXPECT_TRUE(std::regex_match(path, std::wregex(L".*/VexleyDebugFile-[0-9]+\\.txt")));
    EXPECT_EQ(DebugFile::instance().getFilePath().getParent().str(), FilePath::getHomeDir().str());
}
