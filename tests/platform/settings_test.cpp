// Settings files: a bad file must stop the start with a message naming the file and the key,
// and a partial file must keep every value it does not name.
#include "platform/settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace bh {
namespace {

namespace fs = std::filesystem;

// Writes small JSON files into a temporary directory, loads them with loadSettings, and checks
// either the error text or the values that come back. The fixture gives each text its own file and
// turns a thrown error into a string, so a test can compare a message in one line. Errors are
// expected as the path, a colon, a space and the reason, and the FIFO test looks for the same text
// on the standard error of the real binary. The last two tests cover loads that succeed, one over
// base values and one on the settings file in the assets directory.
class SettingsFile : public ::testing::Test {
  protected:
    // The counter goes up before it is used, so the first call in a test gives s1.json and the
    // next s2.json; files written earlier in the same test stay intact.
    std::string write(const std::string& text) {
        std::string path = (dir_ / ("s" + std::to_string(++files_) + ".json")).string();
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the loader finds the whole text on disk. Binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The message of the error loadSettings throws, or "" when it throws none.
    static std::string errorOf(const std::string& path) {
        try {
            loadSettings(path);
        } catch (const std::runtime_error& e) {
            // Only runtime_error is turned into text; an exception of another type leaves the
            // helper and fails the test.
            return e.what();
        }
        // An empty result cannot pass for an expected message, since those all begin with the
        // path.
        return "";
    }

    test::TempDir tmp_{"bh-settings"};
    // Members are initialised in the order they are declared, so tmp_ has to stay above this line.
    fs::path dir_ = tmp_.path();
    int files_ = 0;
};

TEST_F(SettingsFile, BadFilesNameTheFileAndTheReason) {
    // Five valid addresses, spliced into a later row so that the unknown key after them is the
    // only thing wrong with that file.
    const std::string five = R"(["https://a.example/1","https://a.example/2","https://a.example/3",
                                 "https://a.example/4","https://a.example/5"])";
    struct Case {
        std::string text;
        std::string reason;
    };
    // Each row has one fault, so the reason is unambiguous. Positions in the array count from
    // zero: the number 3 standing third is reported as walkthroughUrls[2].
    const Case cases[] = {
        {R"({"appStoreUrl": "https://a.example/", "colour": "red"})", "unknown key \"colour\""},
        {R"({"appStoreUrl": 5})", "appStoreUrl must be a string"},
        {R"({"makerStoreUrl": null})", "makerStoreUrl must be a string"},
        {R"({"adAppId": true})", "adAppId must be a string"},
        {R"({"adBannerUnit": ["x"]})", "adBannerUnit must be a string"},
        {R"({"adInterstitialUnit": {}})", "adInterstitialUnit must be a string"},
        {R"({"walkthroughUrls": "https://a.example/"})",
         "walkthroughUrls must be an array of 5 addresses"},
        {R"({"walkthroughUrls": ["https://a.example/1","https://a.example/2",
                                 "https://a.example/3","https://a.example/4"]})",
         "walkthroughUrls must hold 5 addresses, not 4"},
        {R"({"walkthroughUrls": ["https://a.example/1","https://a.example/2",
             "https://a.example/3","https://a.example/4","https://a.example/5",
             "https://a.example/6"]})",
         "walkthroughUrls must hold 5 addresses, not 6"},
        {R"({"walkthroughUrls": ["https://a.example/1","https://a.example/2", 3,
                                 "https://a.example/4","https://a.example/5"]})",
         "walkthroughUrls[2] must be a string"},
        {R"({"walkthroughUrls": ["https://a.example/1","https://a.example/2",
             "file:///etc/passwd","https://a.example/4","https://a.example/5"]})",
         "walkthroughUrls[2] is not an http(s) address"},
        {R"x({"appStoreUrl": "javascript:alert(1)"})x", "appStoreUrl is not an http(s) address"},
        {R"({"makerStoreUrl": "https://a.example/x y"})",
         "makerStoreUrl is not an http(s) address"},
        // A bad key after good ones still fails the whole file.
        {R"({"walkthroughUrls": )" + five + R"(, "adUnit": "x"})", "unknown key \"adUnit\""},
        {R"(["appStoreUrl"])", "the settings must be a JSON object"},
        {R"("https://a.example/")", "the settings must be a JSON object"},
    };
    for (const Case& c : cases) {
        std::string path = write(c.text);
        // The whole message is compared, not a part of it. The JSON text is added to a failure to
        // show which row it was, and the loop goes on to the remaining rows.
        EXPECT_EQ(errorOf(path), path + ": " + c.reason) << c.text;
    }
}

TEST_F(SettingsFile, UnreadableOrMalformedFilesSayWhy) {
    struct Case {
        std::string path;
        std::string startsWith;
    };
    // This path is only named, never written, so opening it has to fail.
    const std::string missing = (dir_ / "missing.json").string();
    const std::string empty = write("");
    const std::string truncated = write(R"({"adAppId": "brim)");
    const std::string trailingComma = write(R"({"adAppId": "x",})");
    // The overflow is expected as a parsing error, ahead of the check that would say adAppId must
    // be a string.
    const std::string hugeNumber = write(R"({"adAppId": 4E22222})"); // too large for a double
    const Case cases[] = {
        {missing, missing + ": cannot open: No such file or directory"},
        {dir_.string(), dir_.string() + ": not a regular file"},
        {empty, empty + ": not valid JSON: parse error at line 1, column 1"},
        {truncated, truncated + ": not valid JSON: parse error"},
        {trailingComma, trailingComma + ": not valid JSON: parse error"},
        {hugeNumber, hugeNumber + ": not valid JSON: number overflow"},
    };
    for (const Case& c : cases) {
        std::string got = errorOf(c.path);
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // for a matching prefix and npos otherwise. A prefix is enough because the parser adds its
        // own details after it.
        EXPECT_EQ(got.rfind(c.startsWith, 0), 0u) << got;
    }
}

// A FIFO would block the start for good waiting for a writer; the game refuses it at once, as
// the progress store does, with the message and exit status of any other bad settings file.
TEST_F(SettingsFile, AFifoIsRefusedWithoutWaitingForAWriter) {
    const std::string fifo = (dir_ / "fifo.json").string();
    // The rest of the test means nothing without the FIFO, so a failure here ends it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(errorOf(fifo), fifo + ": not a regular file");

    // `timeout` turns a hang into a failure instead of a stuck test run.
    const std::string err = (dir_ / "err").string();
    // The shell sends standard error to a file, which is read back below once the process has
    // ended.
    const std::string cmd = std::string("timeout 20 ") + BH_BINARY +
                            " --headless --script none.bhs --settings " + fifo + " 2> " + err;
    int status = std::system(cmd.c_str());
    // system returns a wait status, not an exit code; WEXITSTATUS has meaning only after WIFEXITED
    // has been found true.
    ASSERT_TRUE(WIFEXITED(status));
    // timeout itself exits with 124 when the time runs out, so 2 also tells a refusal from a hang.
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream in(err);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "brimhollow: " + fifo + ": not a regular file");
}

TEST_F(SettingsFile, KeysNotInTheFileKeepTheBaseValues) {
    // Every field gets a value of its own, so a field that was reset or mixed up with another
    // shows in the comparisons.
    Settings base;
    base.appStoreUrl = "https://base.example/app";
    base.makerStoreUrl = "https://base.example/maker";
    base.walkthroughUrls = {"https://base.example/1", "https://base.example/2",
                            "https://base.example/3", "https://base.example/4",
                            "https://base.example/5"};
    base.adAppId = "base-app";
    base.adBannerUnit = "base-banner";
    base.adInterstitialUnit = "base-inter";

    // The file names two of the six settings, one with an empty value and one with a new value;
    // the other four have to come from base.
    Settings got =
        loadSettings(write(R"({"makerStoreUrl": "", "adBannerUnit": "user-banner"})"), base);
    EXPECT_EQ(got.appStoreUrl, base.appStoreUrl);
    EXPECT_EQ(got.makerStoreUrl, ""); // an empty address switches the link off
    EXPECT_EQ(got.walkthroughUrls, base.walkthroughUrls);
    EXPECT_EQ(got.adAppId, base.adAppId);
    EXPECT_EQ(got.adBannerUnit, "user-banner");
    EXPECT_EQ(got.adInterstitialUnit, base.adInterstitialUnit);

    // An empty object is a valid file that names nothing, unlike the empty file above, which is
    // refused as malformed.
    Settings none = loadSettings(write("{}"), base);
    EXPECT_EQ(none.walkthroughUrls, base.walkthroughUrls);
    EXPECT_EQ(none.adInterstitialUnit, base.adInterstitialUnit);
}

TEST(ShippedSettings, EveryLinkAndAdIdentifierIsSet) {
    Settings s = loadSettings(std::string(BH_ASSETS_DIR) + "/settings.json");
    EXPECT_FALSE(s.appStoreUrl.empty());
    EXPECT_FALSE(s.makerStoreUrl.empty());
    for (const std::string& url : s.walkthroughUrls)
        EXPECT_FALSE(url.empty());
    // Filled entries could still all hold one repeated address, so the first and the last are
    // compared as well.
    EXPECT_NE(s.walkthroughUrls[0], s.walkthroughUrls[4]);
    EXPECT_FALSE(s.adAppId.empty());
    EXPECT_FALSE(s.adBannerUnit.empty());
    EXPECT_FALSE(s.adInterstitialUnit.empty());
}

} // namespace
} // namespace bh
