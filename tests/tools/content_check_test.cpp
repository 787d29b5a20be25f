// The shipped content loads without a single error, and the checker does find errors.
#include <gtest/gtest.h>

#include "app/runner/content_check.h"
#include "tests/support/temp_content.h"

// Runs the content checker over the shipped content, which must give no errors, and over a
// temporary directory of deliberately broken files, which must give a known set of them.
TEST(ContentCheck, ShippedContentHasNoErrors) {
    app::ContentReport report = app::checkContent(FB_CONTENT_DIR);
    for (const auto& e : report.errors) ADD_FAILURE() << e;
    // Without a minimum count, a run that found no scenes would also pass.
    EXPECT_GE(report.scenes, 2);
}

TEST(ContentCheck, ReportsEveryBrokenFile) {
    testing_support::TempContent content;
    content.write("build.list", "Boot = scenes/boot.scene\nGone = scenes/gone.scene\n");
    content.write("scenes/boot.scene", "object \"A\" { NoSuchThing { } }\n");
    content.write("templates/two.tpl", "format 1\nobject \"A\" { }\nobject \"B\" { }\n");
    content.write("templates/bad.tpl", "format 1\nobject \"A\" {\n");
    content.write("templates/future.tpl", "format 9\nobject \"A\" { }\n");
    app::ContentReport report = app::checkContent(content.root());
    // The missing Gone scene and the three templates give one error each, and boot.scene gives
    // two: no format line and an unknown component. That makes 4 + 2 = 6.
    ASSERT_EQ(report.errors.size(), 6u);
    std::string all;
    // Joined into one string so that the searches below do not depend on the order of the errors.
    for (const auto& e : report.errors) all += e + "\n";
    EXPECT_NE(all.find("missing file scenes/gone.scene"), std::string::npos) << all;
    EXPECT_NE(all.find("unknown component class 'NoSuchThing'"), std::string::npos) << all;
    EXPECT_NE(all.find("exactly one top-level object"), std::string::npos) << all;
    EXPECT_NE(all.find("templates/bad.tpl:"), std::string::npos) << all;
    EXPECT_NE(all.find("scenes/boot.scene:1: the first line must name the format version"), std::string::npos) << all;
    EXPECT_NE(all.find("templates/future.tpl:1: format version 9 is not known"), std::string::npos) << all;
}
