// Saves that go wrong: each step of the writer failing or the process stopping there, a process
// killed at random moments of its saves, and two processes saving into one folder at once. After
// every one of them the record is whole, old or new, and the next save works.
#include "platform/file_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bh {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, Value>;

enum class Step { Create, Write, Sync, Close, Rename, OpenFolder, SyncFolder };
constexpr int kStop = 0; // in place of an error: the process ends at that step

const char* stepName(Step s) {
    static const char* names[] = {"create", "write",       "flush",      "close",
                                  "rename", "open folder", "sync folder"};
    return names[static_cast<int>(s)];
}

// The real calls, except that one step fails once with `err`, or ends the process there. A
// failing or stopped write first gets half of its bytes out, so a torn file is left behind.
class FaultyOps : public SaveOps {
  public:
    FaultyOps(Step at, int err) : at_(at), err_(err) {}

    int createNew(const std::string& p) override {
        return hit(Step::Create) ? -1 : SaveOps::createNew(p);
    }
    ssize_t write(int fd, const char* data, std::size_t n) override {
        if (at_ == Step::Write && !fired_ && !halfWritten_ && n > 1) {
            halfWritten_ = true;
            return SaveOps::write(fd, data, n / 2);
        }
        return hit(Step::Write) ? -1 : SaveOps::write(fd, data, n);
    }
    int sync(int fd) override { return hit(Step::Sync) ? -1 : SaveOps::sync(fd); }
    int close(int fd) override {
        if (at_ != Step::Close || fired_) return SaveOps::close(fd);
        hit(Step::Close);
        SaveOps::close(fd); // Linux releases the descriptor even when close reports an error
        return -1;
    }
    int rename(const std::string& a, const std::string& b) override {
        return hit(Step::Rename) ? -1 : SaveOps::rename(a, b);
    }
    int openFolder(const std::string& p) override {
        return hit(Step::OpenFolder) ? -1 : SaveOps::openFolder(p);
    }
    int syncFolder(int fd) override { return hit(Step::SyncFolder) ? -1 : SaveOps::syncFolder(fd); }

  private:
    bool hit(Step s) {
        if (s != at_ || fired_) return false;
        fired_ = true;
        if (err_ == kStop) _exit(0);
        errno = err_;
        return true;
    }
    Step at_;
    int err_;
    bool fired_ = false, halfWritten_ = false;
};

class SaveFaultTest : public ::testing::Test {
  protected:
    std::string record() const { return (dir_ / "Doors.json").string(); }

    static std::string readText(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_))
            out.push_back(e.path().filename().string());
        return out;
    }

    // A fresh start: what the game would load, with whatever it logged doing so.
    Values load(std::string* logged = nullptr) const {
        std::ostringstream log;
        FileStore store(dir_.string(), log);
        store.open("Doors");
        if (logged) *logged = log.str();
        return store.values();
    }

    void save(const Values& values, std::ostream& log, SaveOps& ops = SaveOps::system()) const {
        FileStore store(dir_.string(), log, ops);
        store.open("Doors");
        for (const auto& [k, v] : values)
            store.set(k, v);
        lastFlush_ = store.flush();
    }

    test::TempDir tmp_{"bh-faults"};
    fs::path dir_ = tmp_.path();
    mutable bool lastFlush_ = false;
};

TEST_F(SaveFaultTest, EveryStepFailingOrStoppingLeavesTheOldRecordOrTheNewOneWhole) {
    const Values oldValues = {{"selectCnt", Value(std::int64_t{2})},
                              {"gameScore1", Value(std::int64_t{1200})}};
    // A longer record than the old one, so that a torn write would show.
    const Values newValues = {{"selectCnt", Value(std::int64_t{4})},
                              {"gameScore1", Value(std::int64_t{1200})},
                              {"gameScore3", Value(std::int64_t{185185})},
                              {"timeCount3", Value(std::int64_t{27})}};
    const Step steps[] = {Step::Create, Step::Write,      Step::Sync,      Step::Close,
                          Step::Rename, Step::OpenFolder, Step::SyncFolder};
    const int errors[] = {ENOSPC, EIO, EACCES, EINTR, kStop};

    for (Step step : steps) {
        for (int err : errors) {
            SCOPED_TRACE(std::string(stepName(step)) + ", " +
                         (err == kStop ? "process stopped" : std::strerror(err)));
            fs::remove_all(dir_);
            std::ostringstream setup;
            save(oldValues, setup);
            ASSERT_TRUE(lastFlush_) << setup.str();
            const std::string oldText = readText(record());

            const bool afterRename = step == Step::OpenFolder || step == Step::SyncFolder;
            // An interrupted call is made again; an interrupted close has closed all the same.
            const bool expectNew = afterRename || err == EINTR;
            std::ostringstream log;
            if (err == kStop) {
                pid_t child = fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    std::ostringstream quiet;
                    FaultyOps ops(step, err);
                    save(newValues, quiet, ops);
                    _exit(3); // the step was never reached
                }
                int status = 0;
                ASSERT_EQ(waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            } else {
                FaultyOps ops(step, err);
                save(newValues, log, ops);
                EXPECT_EQ(lastFlush_, expectNew) << log.str();
                if (expectNew && err != EINTR)
                    EXPECT_NE(log.str().find("was saved, but it may not survive a power cut: "),
                              std::string::npos)
                        << log.str();
                else if (!expectNew)
                    EXPECT_EQ(log.str().rfind("progress is kept in memory only for this run: ", 0),
                              0u)
                        << log.str();
                else
                    EXPECT_EQ(log.str(), "");
                // A failed save cleans up after itself at once.
                EXPECT_EQ(files(), std::vector<std::string>{"Doors.json"});
            }

            // On disk: byte for byte the old record, or a whole new one.
            if (!expectNew) {
                EXPECT_EQ(readText(record()), oldText);
            }
            std::string logged;
            EXPECT_EQ(load(&logged), expectNew ? newValues : oldValues);
            EXPECT_EQ(logged, "");
            // The next start has removed what a stopped save left behind.
            EXPECT_EQ(files(), std::vector<std::string>{"Doors.json"});

            Values next = newValues;
            next["selectCnt"] = Value(std::int64_t{5});
            std::ostringstream nextLog;
            save(next, nextLog);
            EXPECT_TRUE(lastFlush_) << nextLog.str();
            EXPECT_EQ(load(), next);
        }
    }
}

// Every record the writer below saves has all its keys equal to one count, so a record mixed
// from two saves, or torn, cannot pass for a whole one.
constexpr int kKeys = 12;

Values recordOf(std::int64_t n) {
    Values v;
    for (int k = 0; k < kKeys; ++k)
        v["k" + std::to_string(k)] = Value(n);
    v["pad"] = Value(std::string(static_cast<std::size_t>(100 + n % 997), 'x'));
    return v;
}

// The count of a whole record, or -1.
std::int64_t countOf(const Values& v) {
    auto n = v.count("k0") ? asWhole(v.at("k0")) : std::nullopt;
    if (!n || v != recordOf(*n)) return -1;
    return *n;
}

// A fork under AddressSanitizer copies its large shadow mappings and takes far longer.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKillRounds = 200;
#else
constexpr int kKillRounds = 1000;
#endif

TEST_F(SaveFaultTest, AProcessKilledAtRandomMomentsOfItsSavesLeavesOldOrNewNeverAMix) {
    // A killed process first finishes the fsync it is in, which on a disk makes every round
    // wait for one; a kill does to files in memory just what it does to files on a disk.
    std::error_code ec;
    std::unique_ptr<test::TempDir> inMemory;
    if (fs::is_directory("/dev/shm", ec)) {
        inMemory = std::make_unique<test::TempDir>("bh-kills", "/dev/shm");
        dir_ = inMemory->path();
    }
    std::ostringstream setup;
    save(recordOf(0), setup);
    ASSERT_TRUE(lastFlush_);
    std::mt19937 rng(20240517);
    std::uniform_int_distribution<int> delayUs(0, 1500);
    std::int64_t last = 0;
    int advanced = 0, midSave = 0;
    for (int round = 0; round < kKillRounds; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::ostringstream quiet;
            FileStore store(dir_.string(), quiet);
            store.open("Doors");
            std::int64_t n = countOf(store.values());
            // From here on the child only saves, so the kill falls inside a save or between two.
            char go = 1;
            if (::write(ready[1], &go, 1) != 1) _exit(4);
            for (;;) {
                for (const auto& [k, v] : recordOf(++n))
                    store.set(k, v);
                store.flush();
            }
        }
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        midSave += files().size() > 1; // a temporary file: killed between create and rename
        std::string logged;
        const std::int64_t n = countOf(load(&logged));
        ASSERT_GE(n, last) << "round " << round << ": " << logged;
        ASSERT_EQ(logged, "") << "round " << round;
        ASSERT_EQ(files(), std::vector<std::string>{"Doors.json"}) << "round " << round;
        advanced += n > last;
        last = n;
    }
    // The kills did fall inside saves, and saves did land between them.
    EXPECT_GT(midSave, kKillRounds / 25) << advanced << " rounds saved at least once";
    EXPECT_GT(advanced, 0) << midSave << " rounds killed inside a save";
}

TEST_F(SaveFaultTest, TwoProcessesSavingIntoOneFolderAlwaysLeaveAWholeRecord) {
    constexpr int kSaves = 150;
    // Each writer saves records of its own range of counts, and after each save loads the
    // folder as a starting game would: it must find a whole record, never a broken one.
    auto writer = [&](std::int64_t base) {
        std::ostringstream log;
        FileStore store(dir_.string(), log);
        store.open("Doors");
        for (int i = 1; i <= kSaves; ++i) {
            for (const auto& [k, v] : recordOf(base + i))
                store.set(k, v);
            if (!store.flush()) return 1;
            std::ostringstream readLog;
            FileStore reader(dir_.string(), readLog);
            reader.open("Doors");
            if (countOf(reader.values()) < 0 || !readLog.str().empty()) return 2;
        }
        return log.str().empty() ? 0 : 3;
    };
    pid_t children[2];
    for (int w = 0; w < 2; ++w) {
        children[w] = fork();
        ASSERT_GE(children[w], 0);
        if (children[w] == 0) _exit(writer(w * 100000));
    }
    for (pid_t c : children) {
        int status = 0;
        ASSERT_EQ(waitpid(c, &status, 0), c);
        // 1: a save failed; 2: a start found a broken record; 3: something was logged.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    // The last save of whichever finished last is the record.
    const std::int64_t n = countOf(load());
    EXPECT_TRUE(n == kSaves || n == 100000 + kSaves) << n;
    EXPECT_EQ(files(), std::vector<std::string>{"Doors.json"});
}

} // namespace
} // namespace bh
