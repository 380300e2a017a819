// kvhost sessions with real members: the test group's galleries and samples are made in one
// session, saved, reopened in a second one and read back from DXF in a third, and list, export
// and picture the same every time; and a picture of every member class in each of its views,
// <class>_view<N>.png in the test's state folder, for a person to look at.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <vector>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <algorithm>

#include "gi/tests/support/PictureInk.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

std::string quote(const std::string& s) { return "'" + s + "'"; }

// Runs kvhost in dir on the script with the object library (and the modules named) loaded;
// its exit status, its output in output.
int runKvhost(const fs::path& dir, const std::string& script, const std::string& args,
              std::string& output, const std::string& modules = "") {
  std::ofstream(dir / "run.scr", std::ios::binary) << script;
  const std::string cmd = "cd " + quote(dir.string()) + " && " + quote(KV_TEST_BIN_DIR "/kvhost") +
                          " --load KvObjects18 " + modules + " " + args +
                          " run.scr </dev/null 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  output.clear();
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The transcript of the listing, up to what the session writes at its end.
std::string listing(const std::string& out) {
  const std::size_t from = out.find("Command: LIST");
  if (from == std::string::npos) return std::string();
  std::size_t to = out.size();
  for (const char* end : {"\nDrawing saved", "\nPicture written", "\nDXF written", "\nCommand: "})
    to = std::min(to, out.find(end, from + 1));
  return out.substr(from, to - from);
}

// Empty when the texts are the same, else the first line where they part, from both.
std::string firstDifference(const std::string& a, const std::string& b) {
  if (a == b) return std::string();
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const std::size_t line = a.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t from = line == std::string::npos ? 0 : line + 1;
  return "\n< " + a.substr(from, a.find('\n', at) - from) + "\n> " +
         b.substr(from, b.find('\n', at) - from);
}

// The ENTITIES section of a DXF text.
std::string entities(const std::string& dxf) {
  const std::size_t from = dxf.find("ENTITIES\r\n");
  if (from == std::string::npos) return std::string();
  return dxf.substr(from, dxf.find("ENDSEC\r\n", from) - from);
}

// The listing of each entity, in order.
std::vector<std::string> entries(const std::string& list) {
  std::vector<std::string> out;
  std::size_t at = list.find(" Layer: ");
  while (at != std::string::npos) {
    const std::size_t from = list.rfind('\n', at) + 1;
    const std::size_t next = list.find(" Layer: ", at + 1);
    const std::size_t to = next == std::string::npos ? list.size() : list.rfind('\n', next) + 1;
    out.push_back(list.substr(from, to - from));
    at = next;
  }
  return out;
}

// A member drawn at another scale than its real one lists the two lengths apart.
bool drawnToScale(const std::string& entry) {
  auto value = [&](const char* label) {
    const std::size_t at = entry.find(label);
    return at == std::string::npos ? std::string()
                                   : entry.substr(at + std::strlen(label),
                                                  entry.find('\n', at) - at - std::strlen(label));
  };
  const std::string real = value("Escala Real (1/1):"), drawn = value("(em escala):");
  return !real.empty() && real.find_first_not_of("\t ") != std::string::npos &&
         std::stod(real) != std::stod(drawn);
}

fs::path freshDir(const char* name) {
  const fs::path dir = fs::path(kvwin::stateDir()) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace

TEST(KvTestGroupSessionTest, GalleryMembersSurviveSaveReopenAndDxf) {
  const fs::path dir = freshDir("galleries");
  // Each gallery is shifted down out of the way of the next one.
  std::string script;
  for (const char* gallery : {"dob", "lam", "furo", "ob", "furo3d", "vigaI", "cota"})
    script += std::string(gallery) + "\nMOVE\nALL\n\n0,0\n0,-8000\n";
  int i = 0;
  for (const char* sample : {"perfis", "kvul", "kvil",  "zDob",  "UUL",   "UL",    "BNDL", "BNL",
                             "CCL",    "CLC",  "CTEL",  "CUL",   "CZL",   "UULA",  "ch",   "Idob",
                             "BR",     "tub",  "furo2", "kvbox", "clone", "corte", "sec",  "cud"}) {
    script += std::string(sample) + "\nMOVE\n{last}\n\n0,0\n" + std::to_string((i % 6) * 4000) +
              "," + std::to_string(4000 + (i / 6) * 4000) + "\n";
    ++i;
  }
  const std::string list = "LIST\nALL\n\n";
  std::string first, second, third;
  ASSERT_EQ(
      runKvhost(dir, script + list, "--save first.kvd --dxf first.dxf --picture first.png", first),
      0)
      << first;
  ASSERT_EQ(
      runKvhost(dir, "OPEN\nfirst.kvd\n" + list, "--dxf second.dxf --picture second.png", second),
      0)
      << second;
  ASSERT_EQ(
      runKvhost(dir, "DXFIN\nfirst.dxf\n" + list, "--dxf third.dxf --picture third.png", third), 0)
      << third;
  EXPECT_EQ(first.find("Unknown command"), std::string::npos) << first;
  ASSERT_FALSE(listing(first).empty());
  EXPECT_NE(listing(first).find("KVISOLDADO"), std::string::npos);
  EXPECT_EQ(firstDifference(listing(first), listing(second)), "");
  // The member's DXF record carries no representation scale: a member drawn at another scale
  // comes back from DXF at its drawn size, and lists so. Every other one lists the same.
  const std::vector<std::string> was = entries(listing(first)), is = entries(listing(third));
  ASSERT_EQ(is.size(), was.size());
  int scaled = 0;
  for (std::size_t k = 0; k < was.size(); ++k) {
    if (drawnToScale(was[k])) {
      ++scaled;
      continue;
    }
    EXPECT_EQ(firstDifference(was[k], is[k]), "") << k;
  }
  EXPECT_GT(scaled, 0);
  const std::string dxf = contents(dir / "first.dxf");
  EXPECT_EQ(firstDifference(dxf, contents(dir / "second.dxf")), "");
  // A drawing read from DXF numbers its block records afresh: the entities are the same.
  EXPECT_EQ(firstDifference(entities(dxf), entities(contents(dir / "third.dxf"))), "");
  EXPECT_FALSE(contents(dir / "first.png").empty());
  EXPECT_EQ(contents(dir / "second.png"), contents(dir / "first.png"));
  EXPECT_EQ(contents(dir / "third.png"), contents(dir / "first.png"));
}

// Every class in each of its views, each picture fitted to the member: the member fills it.
TEST(KvTestGroupGallery, PicturesOfEveryClassInEachOfItsViews) {
  const fs::path dir = freshDir("class_views");
  const char* const classes[] = {"KvCantLaminada",
                                 "KvILaminadoUSA",
                                 "KvCantULaminada",
                                 "KvCantTEELaminada",
                                 "KvBNLaminado",
                                 "KvBNDuplaLaminada",
                                 "KvCantoneiraDobrada",
                                 "KvUDobrado",
                                 "KvCantTDobrada",
                                 "KvCantUDobrada",
                                 "KvCaixaDobrado",
                                 "KvIDobrado",
                                 "KvXDobrado",
                                 "KvCartola",
                                 "KvISoldado",
                                 "KvChapa",
                                 "KvTubo",
                                 "KvULaminado",
                                 "KvZDobrado",
                                 "Kv2ULaminado",
                                 "KvCantCruzLaminada",
                                 "KvCantLaminadaCaixa",
                                 "KvCantZLaminada",
                                 "KvUULaminado",
                                 "KvBarraRedonda",
                                 "KvBox",
                                 "KvUser",
                                 "KvStudBolts"};
  const std::string modules = "--load " + quote(KV_TEST_MODULE_DIR "/KvObjTestMembers.arx");
  for (const std::string c : classes) {
    const bool stud = c == "KvStudBolts";
    std::string script;
    std::vector<std::string> pictures;
    for (int view : {0, 1, 2, 3, 4, 6}) {
      if (stud && view > 2) break;
      const std::string picture = c + "_view" + std::to_string(view) + ".png";
      script += "KVTESTMEMBER\n" + c + "\n" + std::to_string(view) + "\n0,0\n" +
                (stud ? "100,50" : "1000,0") + "\nPICTURE\nE\n" + picture + "\nERASE\nALL\n\n";
      pictures.push_back(picture);
    }
    std::string out;
    ASSERT_EQ(runKvhost(dir, script, "", out, modules), 0) << out;
    EXPECT_EQ(out.find("No sample"), std::string::npos) << out;
    // The user object's sample has no outline of its own: it draws nothing.
    if (c == "KvUser") continue;
    for (const std::string& p : pictures) {
      const kvtest::InkBox ink = kvtest::inkBox((dir / p).string());
      EXPECT_TRUE(kvtest::fillsPicture(ink))
          << p << ": " << ink.width << "x" << ink.height << ", ink " << ink.left << "," << ink.top
          << " to " << ink.right << "," << ink.bottom;
    }
  }
}
