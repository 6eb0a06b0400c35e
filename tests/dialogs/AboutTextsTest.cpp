/*
 * Checks the shape of the build date and the exact text that names the documents folder.
 */
#include "editor/tools/AboutTexts.h"

#include <gtest/gtest.h>

#include <regex>

using namespace keyloom::editor::tools;

TEST(AboutTexts, BuildDateAndDocumentsArea) {
    const std::string date(BuildDate());
    // The day takes two places, so one below ten starts with a space.
    EXPECT_TRUE(std::regex_match(date, std::regex("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                                  "[ 123][0-9] [0-9]{4}")))
        << date;
    EXPECT_EQ(DocumentsAreaText("/home/ann/Documents/Korvell/KeyloomRKxx"),
              "Documents Area:\r\n/home/ann/Documents/Korvell/KeyloomRKxx");
}
