// kvhost end to end: the built program on small scripts, its output and exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

// The code stays -1 when the shell could not be started or did not exit normally, so no expected
// exit status can match it by accident.
struct Result {
  int code = -1;
  std::string output;  // standard output and standard error
};

// Wraps a path for the shell, which then takes spaces and other special characters literally. The
// text itself must not contain a single quote, as nothing is escaped.
std::string quote(const std::string& s) { return "'" + s + "'"; }

// Runs the built program through the shell and collects what it prints. Standard input comes from
// a file that each call overwrites, so a run without input meets the end of the file at once
// instead of waiting on the terminal of the test. The arguments go into the command line as they
// are: callers quote paths themselves.
Result runKvhost(const std::string& args, const std::string& input = "") {
  std::string inputFile = (fs::path(kvwin::stateDir()) / "kvhost-stdin.txt").string();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the shell opens it.
  std::ofstream(inputFile, std::ios::binary) << input;
  std::string cmd =
      quote(KV_TEST_BIN_DIR "/kvhost") + " " + args + " <" + quote(inputFile) + " 2>&1";
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  // Reads until the pipe is closed, before pclose waits for the child. Output longer than the
  // buffer arrives in several pieces, and append takes the exact count because fread adds no
  // terminator.
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Writes a script and returns its path already quoted, ready to be joined into the arguments.
// Binary mode keeps line ends as given, which the case with \r\n relies on. A second script of the
// same name replaces the first.
std::string script(const std::string& name, const std::string& text) {
  fs::path dir = fs::path(kvwin::stateDir()) / "scripts";
  fs::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary) << text;
  return quote((dir / name).string());
}

// Ends with a space so that the next argument can be appended directly.
const std::string kLoad = "--load " + quote(KV_TEST_MODULE_DIR "/KvHostTestModule.arx") + " ";

}  // namespace

// Each case is a run of its own. The expected text is only searched for in the output, while the
// exit status must match exactly: 64 for wrong arguments, 66 for an unreadable script, 3 for a
// failed load, 2 for an unknown command and 4 for a script that ends inside a command.
TEST(KvhostTest, ExitStatusAndOutput) {
  struct Case {
    const char* what;
    std::string args;
    std::string input;  // standard input
    int code;
    const char* expected;  // in the output
  } cases[] = {
      {"help", "--help", "", 0, "Usage: kvhost [options] SCRIPT"},
      {"version", "--version", "", 0, "kvhost 0.1"},
      {"no script", "", "", 64, "no script given"},
      {"unknown option", "--frobnicate x.scr", "", 64, "unknown option --frobnicate"},
      {"option without value", "x.scr --load", "", 64, "--load needs a value"},
      {"two scripts", "a.scr b.scr", "", 64, "only one script"},
      {"missing script", "/nonexistent/script.scr", "", 66, "cannot read the script"},
      {"failed load", "--load NoSuchModule " + script("ok.scr", "HOSTHELLO\n"), "", 3,
       "no such module"},
      {"unknown command", kLoad + script("unknown.scr", "HOSTHELLO\nNOSUCH\nHOSTHELLO\n"), "", 2,
       "Unknown command \"NOSUCH\""},
      {"runs", kLoad + script("hello.scr", "; a comment\r\nhosthello\r\n\r\n_HOSTHELLO\r\n"), "", 0,
       "Command: hosthello\nMódulo de teste: olá\nCommand: _HOSTHELLO\nMódulo de teste: olá\n"},
      {"script ends inside a command", kLoad + script("ends.scr", "HOSTASK\n1,2\n"), "", 4,
       "Segundo ponto: \n*Cancel*\nHOSTASK: second point answered -5002"},
      {"standard input", kLoad + "-", "HOSTHELLO\n", 0, "Módulo de teste: olá"},
      {"root and state",
       "--root=" + quote(KV_TEST_ROOT) + " --state " + quote(kvwin::stateDir()) + " " + kLoad +
           script("state.scr", "HOSTHELLO\n"),
       "", 0, "Módulo de teste: olá"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Result r = runKvhost(c.args, c.input);
    EXPECT_EQ(r.code, c.code) << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
  }
}

// NOSUCH comes first, so the module's greeting must not appear at all: the script is not continued
// after an unknown command. The unload messages must still be there, the document's before the
// application's.
TEST(KvhostTest, StopsAtTheUnknownCommandAndStillEndsTheSession) {
  Result r = runKvhost(kLoad + script("stop.scr", "NOSUCH\nHOSTHELLO\n"));
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.output.find("Módulo de teste"), std::string::npos) << r.output;
  std::size_t unloadDwg = r.output.find("kUnloadDwgMsg doc1");
  // Both positions are asserted to exist before they are compared, since npos is the largest value
  // and would make the order check meaningless.
  std::size_t unloadApp = r.output.find("kUnloadAppMsg");
  ASSERT_NE(unloadDwg, std::string::npos) << r.output;
  ASSERT_NE(unloadApp, std::string::npos) << r.output;
  EXPECT_LT(unloadDwg, unloadApp);
}

// The two runs are separate processes, so the line listed by the second can only have come from
// the saved file.
TEST(KvhostTest, SavesAndPicturesTheDrawingOnRequestAndASecondRunReopensIt) {
  fs::path dir = fs::path(kvwin::stateDir()) / "save-picture";
  // Cleared first, so that the files checked below cannot be left from an earlier test run.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string drawing = (dir / "lines.kvd").string();
  const std::string png = (dir / "lines.png").string();
  // The option --picture is given twice, and both files must be written.
  Result first = runKvhost(kLoad + "--save " + quote(drawing) + " --picture " + quote(png) +
                           " --picture " + quote((dir / "lines.svg").string()) + " " +
                           script("draw.scr", "HOSTLINE\n0,0\n10,5\n"));
  ASSERT_EQ(first.code, 0) << first.output;
  EXPECT_TRUE(fs::file_size(drawing) > 0);
  EXPECT_TRUE(fs::file_size(png) > 0);
  EXPECT_TRUE(fs::exists(dir / "lines.svg"));

  Result second = runKvhost(kLoad + script("reopen.scr", "OPEN\n" + drawing + "\nHOSTLIST\n"));
  EXPECT_EQ(second.code, 0) << second.output;
  EXPECT_NE(second.output.find("HOSTLIST: line 0,0,0 10,5,0"), std::string::npos) << second.output;

  // A picture name with another ending makes the run fail with status 1, and the message lists the
  // endings that are accepted.
  Result bad = runKvhost(kLoad + "--picture " + quote((dir / "lines.bmp").string()) + " " +
                         script("bad.scr", "HOSTHELLO\n"));
  EXPECT_EQ(bad.code, 1) << bad.output;
  EXPECT_NE(bad.output.find("must be a .png, .svg or .pdf"), std::string::npos) << bad.output;
}

TEST(KvhostTest, AFreshStateGetsTheRegistryOfAnInstalledSuite) {
  // The directory is removed and not created again, so kvhost has to create it along with
  // registry.txt.
  fs::path state = fs::path(kvwin::stateDir()) / "fresh-state";
  fs::remove_all(state);
  Result r = runKvhost("--state " + quote(state.string()) + " " + kLoad +
                       script("fresh.scr", "HOSTHELLO\n"));
  ASSERT_EQ(r.code, 0) << r.output;
  std::ifstream in(state / "registry.txt", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("RUVADID2010"), std::string::npos) << text;
  EXPECT_NE(text.find(KV_TEST_ROOT), std::string::npos) << text;
  EXPECT_NE(text.find("AcadLocation"), std::string::npos) << text;
}

// Neither run loads a module or names a state directory. The value has to outlive the first
// process to be printed by the second.
TEST(KvhostTest, ASettingSetInOneSessionIsReadInTheNext) {
  Result set = runKvhost(script("setenv.scr", "(setenv \"KvSessionSetting\" \"kept\")\n"));
  EXPECT_EQ(set.code, 0) << set.output;
  Result get = runKvhost(
      script("getenv.scr", "(princ (strcat \"setting: \" (getenv \"KvSessionSetting\")))\n"));
  EXPECT_EQ(get.code, 0) << get.output;
  EXPECT_NE(get.output.find("setting: kept"), std::string::npos) << get.output;
}

// The lines in braces answer the dialogs from the script. Pressing "more" opens a second dialog
// while the first is still waiting, hence two pictures, numbered in the order of opening and named
// after the dialog.
TEST(KvhostTest, DialogPicturesAreWrittenAsEachDialogOpens) {
  fs::path dir = fs::path(kvwin::stateDir()) / "dialog-pictures";
  fs::remove_all(dir);
  Result r = runKvhost(
      kLoad + "--dialog-pictures " + quote(dir.string()) + " " +
      script("pictures.scr", "HOSTDIALOG\n{dialog press more}\n{dialog ok}\n{dialog cancel}\n"));
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_GT(fs::file_size(dir / "001-hostdialog.png"), 0u);
  EXPECT_GT(fs::file_size(dir / "002-more.png"), 0u);
}

// Drawings saved in earlier drawing-file formats still open, and export the DXF they
// exported when they were saved: the first (a layer with its colour, a line on it, a red
// circle and a text) and the second (another writer's drawing: true colours, a block with an
// attribute, a polyline, a hatch, a dimension and a paper-space viewport).
TEST(KvhostTest, DrawingsOfEarlierFileFormatsStillOpenWhole) {
  for (const char* format : {"format1", "format2"}) {
    SCOPED_TRACE(format);
    fs::path dir = fs::path(kvwin::stateDir()) / format;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string dxf = (dir / "reopened.dxf").string();
    // The path has no ending: .kvd gives the drawing to open and .dxf the export to compare with.
    const std::string source = std::string(KV_TEST_SOURCE_DIR "/tests/data/") + format;
    Result r =
        runKvhost("--dxf " + quote(dxf) + " " +
                  script(std::string("open_") + format + ".scr", "OPEN\n" + source + ".kvd\n"));
    ASSERT_EQ(r.code, 0) << r.output;
    auto bytes = [](const std::string& file) {
      std::ifstream in(file, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string expected = bytes(source + ".dxf");
    // A file that cannot be read yields an empty string, so without this check two missing files
    // would compare as equal.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(bytes(dxf), expected);
  }
}

// PICTURE on paper: the PDF's page is the paper, the drawing on it at the scale (a 100 long
// line at 1:10 is 10 mm long on the page); the PNG is the paper at 4 pixels a millimetre.
// A paper the host does not know is refused.
TEST(KvhostTest, APictureOnPaperMeasuresTrue) {
  const fs::path dir = fs::path(kvwin::stateDir()) / "paper";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string pdf = (dir / "a4.pdf").string(), png = (dir / "a4.png").string();
  // The empty line ends LINE. Each PICTURE then takes the paper option, the paper, the scale, a
  // point and the file. The first uses a named paper, the second a size in millimetres and the
  // option's full name. The third stops at the refused paper, and the run still exits with 0.
  Result r = runKvhost(script("paper.scr", "LINE\n0,0\n100,0\n\nPICTURE\nP\nA4\n10\n0,0\n" + pdf +
                                               "\nPICTURE\n_Paper\n300x200\n10\n0,0\n" + png +
                                               "\nPICTURE\nP\nB7\n"));
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("Picture of 297x210 mm at 1:10 written to"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("No such paper: B7"), std::string::npos) << r.output;
  auto bytes = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // The page: 297 x 210 mm in points.
  const std::string page = bytes(pdf);
  const std::size_t box = page.find("/MediaBox [");
  ASSERT_NE(box, std::string::npos);
  double x0 = 0, y0 = 0, w = 0, h = 0;
  // The result 4 means that all four numbers were read; a blank in the format also matches no
  // space at all.
  ASSERT_EQ(std::sscanf(page.c_str() + box, "/MediaBox [ %lf %lf %lf %lf", &x0, &y0, &w, &h), 4);
  // PDF units are 1/72 inch and an inch is 25.4 mm, so 297 mm is about 841.9 points and 210 mm
  // about 595.3. The tolerance allows for rounding in the writer.
  EXPECT_NEAR(w, 297 * 72 / 25.4, 0.5);
  EXPECT_NEAR(h, 210 * 72 / 25.4, 0.5);
  // The raster: 300 x 200 mm at 4 pixels a millimetre (the PNG's header).
  const std::string image = bytes(png);
  ASSERT_GT(image.size(), 24u);
  // Joins four bytes, highest first, as PNG stores its numbers. The casts to unsigned char keep a
  // byte above 127 from being sign-extended into the higher bits.
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(image[at]) << 24) |
           (static_cast<unsigned char>(image[at + 1]) << 16) |
           (static_cast<unsigned char>(image[at + 2]) << 8) |
           static_cast<unsigned char>(image[at + 3]);
  };
  // Width and height follow the 8-byte signature and the length and type of the first chunk, hence
  // offsets 16 and 20. The width 300 * 4 = 1200 is stored as 00 00 04 B0, that is 4 * 256 + 176.
  EXPECT_EQ(be32(16), 1200u);
  EXPECT_EQ(be32(20), 800u);
}
