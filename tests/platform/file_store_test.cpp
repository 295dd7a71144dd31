// The progress store on disk: what survives a kill mid-save, a damaged file and a directory
// that cannot be written. The crash case runs a real second process and kills it.
#include "platform/file_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bh {
namespace {

namespace fs = std::filesystem;

class FileStoreTest : public ::testing::Test {
  protected:
    std::string record() const { return (dir_ / "Doors.json").string(); }

    void writeRecord(const std::string& text) const {
        std::ofstream(record(), std::ios::binary) << text;
    }

    static std::string readText(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static int lines(const std::ostringstream& log) {
        const std::string s = log.str();
        return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
    }

    test::TempDir tmp_{"bh-store"};
    fs::path dir_ = tmp_.path();
    std::ostringstream log_;
};

// Stops its process the way a kill or a flat battery would: after the new record is written
// and synced, before it has replaced the old one.
class KilledBeforeReplace : public SaveOps {
  public:
    int rename(const std::string&, const std::string&) override { return std::raise(SIGKILL); }
};

TEST_F(FileStoreTest, ValuesKeepTheirTypesAcrossARestart) {
    {
        FileStore store(dir_.string(), log_);
        store.open("Doors");
        EXPECT_TRUE(store.values().empty());
        store.set("selectCnt", Value(std::int64_t{4}));
        store.set("big", Value(std::int64_t{-9007199254740993}));
        store.set("ratio", Value(0.1));
        store.set("whole", Value(3.0)); // a decimal that happens to be whole stays a decimal
        store.set("name", Value(std::string("12abc")));
        store.set("empty", Value(std::string()));
        store.set("sound", Value(true));
        ASSERT_TRUE(store.flush());
    }
    FileStore again(dir_.string(), log_);
    again.open("Doors");
    const std::map<std::string, Value> want = {{"selectCnt", Value(std::int64_t{4})},
                                               {"big", Value(std::int64_t{-9007199254740993})},
                                               {"ratio", Value(0.1)},
                                               {"whole", Value(3.0)},
                                               {"name", Value(std::string("12abc"))},
                                               {"empty", Value(std::string())},
                                               {"sound", Value(true)}};
    EXPECT_EQ(again.values(), want);
    EXPECT_EQ(log_.str(), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(FileStoreTest, MissingDirectoryIsCreatedOnTheFirstSave) {
    const fs::path deep = dir_ / "a" / "b";
    FileStore store(deep.string(), log_);
    store.open("Doors");
    EXPECT_FALSE(fs::exists(deep)); // opening alone writes nothing
    store.set("gameScore1", Value(std::int64_t{250}));
    ASSERT_TRUE(store.flush());

    FileStore again(deep.string(), log_);
    again.open("Doors");
    EXPECT_EQ(again.get("gameScore1"), Value(std::int64_t{250}));
}

TEST_F(FileStoreTest, KillBetweenWriteAndRenameLeavesTheOldRecord) {
    {
        FileStore store(dir_.string(), log_);
        store.open("Doors");
        store.set("selectCnt", Value(std::int64_t{2}));
        ASSERT_TRUE(store.flush());
    }
    const std::string before = readText(record());

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::ostringstream quiet;
        KilledBeforeReplace kill;
        FileStore store(dir_.string(), quiet, kill);
        store.open("Doors");
        store.set("selectCnt", Value(std::int64_t{5}));
        store.set("gameScore3", Value(std::int64_t{1234}));
        store.flush();
        _exit(0); // not reached when the hook runs
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    // The child had the new record complete on disk; only the rename was missing.
    std::vector<fs::path> left;
    for (const auto& e : fs::directory_iterator(dir_))
        if (e.path() != record()) left.push_back(e.path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].filename().string().rfind("Doors.json.tmp-" + std::to_string(child) + "-", 0),
              0u);
    EXPECT_NE(readText(left[0]).find("1234"), std::string::npos);
    EXPECT_EQ(readText(record()), before);

    FileStore after(dir_.string(), log_);
    after.open("Doors");
    EXPECT_EQ(after.values(),
              (std::map<std::string, Value>{{"selectCnt", Value(std::int64_t{2})}}));
    EXPECT_FALSE(fs::exists(left[0])); // the next start removes what the killed save left

    // The leftover temporary file does not get in the way of the next save.
    after.set("selectCnt", Value(std::int64_t{3}));
    ASSERT_TRUE(after.flush());
    FileStore last(dir_.string(), log_);
    last.open("Doors");
    EXPECT_EQ(last.get("selectCnt"), Value(std::int64_t{3}));
    EXPECT_EQ(log_.str(), "");
}

TEST_F(FileStoreTest, BrokenRecordsGiveNoValuesAndAreKeptAside) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"truncated", R"({"selectCnt": 3, "gameScore1": 12)"},
        {"corrupt", std::string("\x00\xff{\x01garbage", 11)},
        {"not an object", R"([3, 4])"},
        {"a bare number", "3"},
        // Valid JSON, but no progress record is a megabyte long.
        {"huge",
         R"({"selectCnt": 3, "pad": ")" + std::string(FileStore::kMaxFileBytes, 'x') + R"("})"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeRecord(c.text);
        std::ostringstream log;
        FileStore store(dir_.string(), log);
        store.open("Doors");
        EXPECT_TRUE(store.values().empty());
        EXPECT_EQ(lines(log), 1) << log.str();

        // Each broken file is kept, under the first free number, exactly as it was.
        const std::string aside = record() + ".broken-" + std::to_string(++n);
        EXPECT_NE(log.str().find(aside), std::string::npos) << log.str();
        EXPECT_EQ(readText(aside), c.text);
        EXPECT_FALSE(fs::exists(record()));

        // Saving afterwards starts a clean record.
        store.set("selectCnt", Value(std::int64_t{2}));
        EXPECT_TRUE(store.flush());
        FileStore again(dir_.string(), log);
        again.open("Doors");
        EXPECT_EQ(again.get("selectCnt"), Value(std::int64_t{2}));
        EXPECT_EQ(lines(log), 1) << log.str();
    }
}

TEST_F(FileStoreTest, ValuesWithoutAProgressMeaningAreDroppedAlone) {
    writeRecord(R"({"selectCnt": 4, "list": [1, 2], "map": {"a": 1}, "none": null,
                    "huge": 18446744073709551615, "text": "12abc", "neg": -7, "f": 1.5e3})");
    FileStore store(dir_.string(), log_);
    store.open("Doors");
    const std::map<std::string, Value> want = {{"selectCnt", Value(std::int64_t{4})},
                                               {"text", Value(std::string("12abc"))},
                                               {"neg", Value(std::int64_t{-7})},
                                               {"f", Value(1500.0)}};
    EXPECT_EQ(store.values(), want);
    EXPECT_EQ(lines(log_), 4) << log_.str(); // one for each dropped key
    EXPECT_TRUE(fs::exists(record()));       // a readable record is not moved aside
}

TEST_F(FileStoreTest, UnwritableDirectoryKeepsValuesInMemoryAndSaysSoOnce) {
    // A directory under a regular file cannot be created, even by root.
    std::ofstream(dir_ / "file") << "x";
    FileStore store((dir_ / "file" / "sub").string(), log_);
    store.open("Doors");
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(log_.str(), "");

    store.set("selectCnt", Value(std::int64_t{3}));
    EXPECT_FALSE(store.flush());
    store.set("gameScore1", Value(std::int64_t{99}));
    EXPECT_FALSE(store.flush());

    EXPECT_EQ(store.get("selectCnt"), Value(std::int64_t{3}));
    EXPECT_EQ(store.get("gameScore1"), Value(std::int64_t{99}));
    EXPECT_EQ(lines(log_), 1) << log_.str();
    EXPECT_EQ(log_.str().rfind("progress is kept in memory only for this run: ", 0), 0u);
}

TEST_F(FileStoreTest, StoreNamesCannotLeaveTheDirectory) {
    for (const char* name : {"../Doors", "a/b", "", ".."}) {
        std::ostringstream log;
        FileStore store((dir_ / "in").string(), log);
        store.open(name);
        store.set("k", Value(true));
        EXPECT_FALSE(store.flush()) << name;
        EXPECT_EQ(lines(log), 1) << log.str();
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
}

} // namespace
} // namespace bh
