// Which way the floors point, read off the source tree: the spine (shell/)
// is reached from below (and from the flight model's tests) only through the
// hooks in core/, and so is the flight start (start/) from the floors below
// it; core/ stands on
// the platform layer and the standard library alone, the simulation, the
// links and the start never reach into the drawing folders, and the drawing
// only reads the ground under the plane and the launch flags; every hook
// is installed; no include line runs back up the floors but those named; and
// the spine's modules form no include cycle but the one named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/hooks.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The lines of every source under `folder` that `offends` picks (leading
// blanks taken off), as "file:line: text" lines.
std::vector<std::string> lines_of(const std::string& folder, const std::function<bool(const std::string&)>& offends)
{
    const fs::path root = fs::path(ORVELL_FIXTURES).parent_path().parent_path();
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h" && ext != ".inc") continue;
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            line.erase(0, line.find_first_not_of(" \t"));
            if (offends(line))
                found.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(number) + ": " + line);
        }
    }
    return found;
}

// The project's own includes ("folder/...") under `folder` whose target
// folder is one of `refused`.
std::vector<std::string> includes_of(const std::string& folder, const std::vector<std::string>& refused)
{
    return lines_of(folder, [&refused](const std::string& line) {
        if (line.rfind("#include \"", 0) != 0) return false;
        const std::string target = line.substr(10, line.find('/', 10) - 10);
        for (const std::string& r : refused)
            if (target == r) return true;
        return false;
    });
}

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A call of an OpenGL entry: a word "gl" + capital + name, then "(".
bool calls_gl(const std::string& line)
{
    for (size_t at = line.find("gl"); at != std::string::npos; at = line.find("gl", at + 1)) {
        const bool starts_word = at == 0 || !word_char(line[at - 1]);
        if (!starts_word || at + 2 >= line.size() || !std::isupper(static_cast<unsigned char>(line[at + 2]))) continue;
        size_t end = at + 2;
        while (end < line.size() && word_char(line[end])) ++end;
        while (end < line.size() && line[end] == ' ') ++end;
        if (end < line.size() && line[end] == '(') return true;
    }
    return false;
}

// A mention of `name` as a whole word.
bool names(const std::string& line, const std::string& name)
{
    for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
        const size_t end = at + name.size();
        if ((at == 0 || !word_char(line[at - 1])) && (end >= line.size() || !word_char(line[end]))) return true;
    }
    return false;
}

std::string listed(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// The floors from the ground up, each a list of folders.
const std::vector<std::vector<std::string>> floors = {
    {"platform", "plugins"}, {"core"}, {"graphics"}, {"aircraft"}, {"world"}, {"flightmodel"}, {"links"},
    {"scene"}, {"panel", "screens"}, {"start"}, {"shell"}, {"tools"}};

// Each file of the program with include lines that reach a folder on a floor
// above its own, as "file: header header ...".
std::set<std::string> includes_back_up()
{
    std::map<std::string, std::set<std::string>> up;
    std::vector<std::string> above;
    for (size_t f = floors.size(); f-- > 0;) {
        for (const std::string& folder : floors[f])
            for (const std::string& l : includes_of(folder, above)) {
                const size_t open = l.find('"');
                up[l.substr(0, l.find(':'))].insert(l.substr(open + 1, l.find('"', open + 1) - open - 1));
            }
        above.insert(above.end(), floors[f].begin(), floors[f].end());
    }
    std::set<std::string> found;
    for (const auto& [file, headers] : up) {
        std::string line = file + ":";
        for (const std::string& h : headers) line += " " + h;
        found.insert(line);
    }
    return found;
}

// The files of the spine's modules that stand in an include cycle. A module
// is a header and the source of its name (a header with no source of its own
// declares what another module defines); it leads to each module whose header
// its files include, and it is in a cycle when it leads back to itself.
std::set<std::string> spine_files_in_cycles()
{
    const fs::path root = fs::path(ORVELL_FIXTURES).parent_path().parent_path();
    const auto module_of = [](const std::string& file) { return file.substr(0, file.rfind('.')); };
    std::map<std::string, std::set<std::string>> leads;
    for (const std::string& l : includes_of("shell", {"shell"})) {
        const size_t open = l.find('"');
        const std::string from = module_of(l.substr(0, l.find(':')));
        const std::string to = module_of(l.substr(open + 1, l.find('"', open + 1) - open - 1));
        if (from != to) leads[from].insert(to);
    }
    std::set<std::string> found;
    for (const auto& [module, next] : leads) {
        std::set<std::string> reached;
        std::vector<std::string> todo(next.begin(), next.end());
        while (!todo.empty()) {
            const std::string m = todo.back();
            todo.pop_back();
            if (!reached.insert(m).second) continue;
            if (const auto more = leads.find(m); more != leads.end())
                todo.insert(todo.end(), more->second.begin(), more->second.end());
        }
        if (reached.count(module))
            for (const char* ext : {".h", ".cpp"})
                if (fs::exists(root / (module + ext))) found.insert(module + ext);
    }
    return found;
}

}  // namespace

TEST(Floors, NothingBelowTheSpineIncludesItAndCoreStandsOnThePlatformAlone)
{
    for (const char* folder : {"platform", "core", "graphics", "aircraft", "flightmodel", "world", "links", "scene", "panel",
                               "screens", "start", "tests/flightmodel"}) {
        const auto up = includes_of(folder, {"shell"});
        EXPECT_TRUE(up.empty()) << listed(up);
    }
    const auto core_up = includes_of("core", {"shell", "graphics", "aircraft", "flightmodel", "world", "links",
                                              "scene", "panel", "screens", "start", "plugins", "tools", "tests"});
    EXPECT_TRUE(core_up.empty()) << listed(core_up);
    const auto platform_up = includes_of("platform", {"core", "shell", "graphics", "aircraft", "flightmodel", "world",
                                                      "links", "scene", "panel", "screens", "start", "plugins", "tools",
                                                      "tests"});
    EXPECT_TRUE(platform_up.empty()) << listed(platform_up);
}

// The flight start stands above the simulation, the drawing and the links,
// below the spine: they ask for a start through the hooks in core/.
TEST(Floors, NothingBelowTheStartIncludesIt)
{
    for (const char* folder : {"platform", "core", "graphics", "aircraft", "flightmodel", "world", "links", "scene", "panel",
                               "screens"}) {
        const auto up = includes_of(folder, {"start"});
        EXPECT_TRUE(up.empty()) << listed(up);
    }
}

TEST(Floors, TheSimulationTheLinksAndTheStartNeverReachIntoTheDrawingAndTheSimulationCallsNoGl)
{
    for (const char* folder : {"aircraft", "flightmodel", "world", "links", "start"}) {
        const auto down = includes_of(folder, {"panel", "scene", "screens"});
        EXPECT_TRUE(down.empty()) << listed(down);
    }
    for (const char* folder : {"aircraft", "flightmodel", "start"}) {
        const auto drawn = lines_of(folder, calls_gl);
        EXPECT_TRUE(drawn.empty()) << listed(drawn);
    }
}

// The simulation alone writes what lies under the plane and the launch
// flags: the drawing binds them to const references, and calls none of their
// finders, resets and releases.
TEST(Floors, TheDrawingOnlyReadsTheGroundUnderThePlaneAndTheLaunchFlags)
{
    const auto writes = [](const std::string& line) {
        if (line.rfind("#include", 0) == 0) return false;
        if ((names(line, "surface_state") || names(line, "launch_flags")) && line.rfind("const ", 0) != 0) return true;
        for (const char* call : {"GROUND_surface_", "GROUND_launch_", "LAUNCH_"})
            if (line.find(call) != std::string::npos) return true;
        return false;
    };
    for (const char* folder : {"scene", "panel", "screens", "graphics"}) {
        const auto found = lines_of(folder, writes);
        EXPECT_TRUE(found.empty()) << listed(found);
    }
}

// Every way up leads to its target once the one installer has run (the test
// support runs it, as the program's start-up does); an entry left empty is
// named by the check and stops a debug build at its first use (a release
// build goes on, the call answering nothing).
TEST(Floors, EveryWayUpIsInstalledAndAnEmptyOneIsCaught)
{
    EXPECT_EQ(CORE_hook_left_empty(), nullptr);
    const hook_override emptied(core_hooks.CORE_run_command, nullptr);
    EXPECT_STREQ(CORE_hook_left_empty(), "CORE_run_command");
#ifndef NDEBUG
    EXPECT_DEATH(CORE_run_command(1), "CORE_run_command was left empty");
#else
    CORE_run_command(1);
#endif
}

// The include lines still running back up the floors, each named with what
// it reads there: a new one fails (a lower floor asks a higher one through
// the hooks in core/, or the record it reads moves down), and one gone is
// struck from the list.
TEST(Floors, OnlyTheNamedIncludeLinesRunBackUp)
{
    const std::map<std::string, std::string> named = {
        {"graphics/ogl_tex.cpp: aircraft/acf_struct.h", "the user's aircraft's instrument sizes for their textures"},
        {"scene/scene_driver.cpp: panel/hud/hud.h", "the head-up display drawn in the 3-D pass"}};
    std::set<std::string> allowed;
    for (const auto& [line, what] : named) allowed.insert(line);
    const std::set<std::string> found = includes_back_up();
    std::vector<std::string> added, gone;
    std::set_difference(found.begin(), found.end(), allowed.begin(), allowed.end(), std::back_inserter(added));
    std::set_difference(allowed.begin(), allowed.end(), found.begin(), found.end(), std::back_inserter(gone));
    EXPECT_TRUE(added.empty()) << "files whose include lines run back up the floors:\n" << listed(added);
    EXPECT_TRUE(gone.empty()) << "named, but not so in the code:\n" << listed(gone);
}

// The spine's one include cycle is its modal loop's: the file browser runs
// frames, a frame's window procedure runs commands, and the commands open the
// file browser. Any other fails: a module that only asks another's state or
// rule includes a small header of it (as the run state and the peer rules
// are), and a file named here but no longer in a cycle is struck off.
TEST(Floors, NoIncludeCycleInTheSpineButItsModalLoops)
{
    const std::set<std::string> named = {"shell/browser.cpp", "shell/browser.h", "shell/commands.cpp",
                                         "shell/commands.h",  "shell/frame.cpp", "shell/frame.h",
                                         "shell/wndproc.cpp", "shell/wndproc.h"};
    EXPECT_EQ(spine_files_in_cycles(), named);
}
