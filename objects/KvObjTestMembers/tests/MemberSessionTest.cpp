// Members made in one kvhost session are saved, reopened in a second one and exported: the
// second session's DXF and picture are those of the first. The members are the suite's own,
// made through the test module's sample command.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <initializer_list>
#include <string>

#include "SessionTestSupport.h"
#include "gi/tests/support/PictureInk.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

using kvsession::runKvhost;

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A picture fitted to the drawing's extents shows the drawing across it (an empty or unread
// picture does not).
bool fillsPicture(const fs::path& png) {
  return kvtest::fillsPicture(kvtest::inkBox(png.string()));
}

// The ENTITIES section of a DXF text.
std::string entities(const std::string& dxf) {
  const std::size_t from = dxf.find("ENTITIES\r\n");
  if (from == std::string::npos) return std::string();
  return dxf.substr(from, dxf.find("ENDSEC\r\n", from) - from);
}

}  // namespace

TEST(MemberSessionTest, MembersSurviveSaveReopenAndExport) {
  const fs::path dir = fs::path(kvwin::stateDir()) / "members";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string out;
  // Real plates seen from above.
  ASSERT_EQ(runKvhost(dir,
                      "KVTESTMEMBER\nKvChapa\n1\n0,0\n6000,0\n"
                      "KVTESTMEMBER\nKvChapa\n1\n0,500\n3000,2000\n"
                      "KVTESTMEMBER\nKvChapa\n1\n-500,-500\n-500,2500\n",
                      "--save first.kvd --dxf first.dxf --picture first.png", out),
            0)
      << out;
  ASSERT_EQ(runKvhost(dir, "OPEN\nfirst.kvd\n", "--dxf second.dxf --picture second.png", out), 0)
      << out;

  const std::string first = contents(dir / "first.dxf");
  EXPECT_EQ(occurrences(first, "  0\r\nKVCHAPA\r\n"), 3) << "one entity record per member";
  EXPECT_EQ(contents(dir / "second.dxf"), first);
  EXPECT_FALSE(contents(dir / "first.png").empty());
  EXPECT_EQ(contents(dir / "second.png"), contents(dir / "first.png"));
}

// The platform's own commands move, copy, rotate and mirror members through their transforms;
// the picture (transformed.png in the test's state folder) is for a person to look at.
TEST(MemberSessionTest, HostCommandsTransformMembers) {
  const fs::path dir = fs::path(kvwin::stateDir()) / "transformed";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string out;
  ASSERT_EQ(runKvhost(dir,
                      "KVTESTMEMBER\nKvChapa\n1\n0,0\n2000,0\n"
                      "COPY\n{last}\n\n0,0\n0,500\n\n"
                      "ROTATE\n{last}\n\n0,500\n90\n"
                      "COPY\n{last}\n\n0,0\n3000,0\n\n"
                      "MIRROR\n{last}\n\n2500,0\n2500,100\nN\n"
                      "MOVE\n{last}\n\n0,0\n0,-300\n",
                      "--dxf transformed.dxf --picture transformed.png", out),
            0)
      << out;
  const std::string dxf = contents(dir / "transformed.dxf");
  EXPECT_EQ(occurrences(dxf, "  0\r\nKVCHAPA\r\n"), 4) << out;
  EXPECT_FALSE(contents(dir / "transformed.png").empty());
}

// Every member class placed in several views, listed, saved, reopened, written to DXF and read
// back from it by other sessions: the DXF and the picture stay the same.
TEST(MemberSessionTest, MemberClassesSurviveSaveDxfAndReopen) {
  const fs::path dir = fs::path(kvwin::stateDir()) / "member_classes";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string script;
  const char* const classes[] = {"KvUDobrado", "KvIDobrado", "KvCaixaDobrado", "KvBox",
                                 "KvUser",     "KvChapa",    "KvISoldado",     "KvBarraRedonda"};
  int row = 0;
  for (const char* c : classes) {
    for (int view : {0, 1, 3}) {
      const std::string y = std::to_string(row * 800);
      const std::string x = std::to_string(view * 1500);
      script += std::string("KVTESTMEMBER\n") + c + "\n" + std::to_string(view) + "\n" + x + "," +
                y + "\n" + std::to_string(view * 1500 + 1000) + "," + y + "\n";
    }
    script += "LIST\n{last}\n\n";
    ++row;
  }
  std::string out;
  ASSERT_EQ(runKvhost(dir, script, "--save first.kvd --dxf first.dxf --picture first.png", out), 0)
      << out;
  EXPECT_NE(out.find("Dados do Perfil Composto"), std::string::npos) << out;
  ASSERT_EQ(runKvhost(dir, "OPEN\nfirst.kvd\n", "--dxf second.dxf --picture second.png", out), 0)
      << out;
  ASSERT_EQ(runKvhost(dir, "DXFIN\nfirst.dxf\n", "--dxf third.dxf --picture third.png", out), 0)
      << out;

  const std::string first = contents(dir / "first.dxf");
  EXPECT_EQ(occurrences(first, "  0\r\nKVUDOBRADO\r\n"), 3);
  EXPECT_EQ(occurrences(first, "  0\r\nKVUSER\r\n"), 3);
  EXPECT_EQ(contents(dir / "second.dxf"), first);
  // A drawing read from DXF numbers its block records afresh: the entities are the same.
  EXPECT_EQ(entities(contents(dir / "third.dxf")), entities(first));
  EXPECT_FALSE(contents(dir / "first.png").empty());
  EXPECT_EQ(contents(dir / "second.png"), contents(dir / "first.png"));
  EXPECT_EQ(contents(dir / "third.png"), contents(dir / "first.png"));
}

// Pictures of each class in the views 0 to 4 and 6, in the test's state folder, for a person to
// look at.
TEST(MemberGallery, PicturesOfEveryClassInEveryView) {
  const fs::path dir = fs::path(kvwin::stateDir()) / "member_pictures";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* c : {"KvUDobrado", "KvIDobrado", "KvCaixaDobrado", "KvBox", "KvUser", "KvChapa",
                        "KvISoldado", "KvBarraRedonda"}) {
    std::string script;
    for (int view : {0, 1, 2, 3, 4, 6}) {
      const std::string x = std::to_string(view * 1500);
      script += std::string("KVTESTMEMBER\n") + c + "\n" + std::to_string(view) + "\n" + x +
                ",0\n" + std::to_string(view * 1500 + 1000) + ",0\n";
    }
    std::string out;
    const std::string picture = std::string(c) + ".png";
    ASSERT_EQ(runKvhost(dir, script, "--picture " + picture, out), 0) << out;
    // The user object's sample has no outline of its own: it draws nothing.
    if (std::string(c) == "KvUser")
      EXPECT_TRUE(fs::exists(dir / picture)) << c;
    else
      EXPECT_TRUE(fillsPicture(dir / picture)) << c;
  }
}

// Members of the named classes in three views each, listed, saved, reopened and read back from
// DXF by other sessions: the same DXF and picture every time; then pictures of each class in the
// views 0 to 4 and 6 for a person to look at.
static void classesSurviveSessions(const char* folder, std::initializer_list<const char*> classes,
                                   std::initializer_list<const char*> dxfNames,
                                   const char* listed) {
  const fs::path dir = fs::path(kvwin::stateDir()) / folder;
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string script;
  int row = 0;
  for (const char* c : classes) {
    for (int view : {0, 1, 3}) {
      const std::string y = std::to_string(row * 800);
      script += std::string("KVTESTMEMBER\n") + c + "\n" + std::to_string(view) + "\n" +
                std::to_string(view * 1500) + "," + y + "\n" + std::to_string(view * 1500 + 1000) +
                "," + y + "\n";
    }
    script += "LIST\n{last}\n\n";
    ++row;
  }
  std::string out;
  ASSERT_EQ(runKvhost(dir, script, "--save first.kvd --dxf first.dxf --picture first.png", out), 0)
      << out;
  EXPECT_NE(out.find(listed), std::string::npos) << out;
  ASSERT_EQ(runKvhost(dir, "OPEN\nfirst.kvd\n", "--dxf second.dxf --picture second.png", out), 0)
      << out;
  ASSERT_EQ(runKvhost(dir, "DXFIN\nfirst.dxf\n", "--dxf third.dxf --picture third.png", out), 0)
      << out;
  const std::string first = contents(dir / "first.dxf");
  for (const char* name : dxfNames)
    EXPECT_EQ(occurrences(first, std::string("  0\r\n") + name + "\r\n"), 3) << name;
  EXPECT_EQ(contents(dir / "second.dxf"), first);
  EXPECT_EQ(entities(contents(dir / "third.dxf")), entities(first));
  EXPECT_FALSE(contents(dir / "first.png").empty());
  EXPECT_EQ(contents(dir / "second.png"), contents(dir / "first.png"));
  EXPECT_EQ(contents(dir / "third.png"), contents(dir / "first.png"));

  for (const char* c : classes) {
    std::string views;
    for (int view : {0, 1, 2, 3, 4, 6})
      views += std::string("KVTESTMEMBER\n") + c + "\n" + std::to_string(view) + "\n" +
               std::to_string(view * 1500) + ",0\n" + std::to_string(view * 1500 + 1000) + ",0\n";
    const std::string picture = std::string(c) + ".png";
    ASSERT_EQ(runKvhost(dir, views, "--picture " + picture, out), 0) << out;
    EXPECT_TRUE(fs::exists(dir / picture)) << c;
  }
}

TEST(MemberSessionTest, HatZAndAngleClassesSurviveSaveDxfAndReopen) {
  classesSurviveSessions("angle_classes",
                         {"KvCartola", "KvZDobrado", "KvCantoneiraDobrada", "KvCantTDobrada",
                          "KvCantUDobrada", "KvXDobrado"},
                         {"KVCARTOLA", "KVZDOBRADO", "KVCANTONEIRADOBRADA",
                          "KVCANTONEIRA_T_DOBRADA", "KVCANTONEIRA_U_DOBRADA", "KVXDOBRADO"},
                         "Dados da Cantoneira");
}

TEST(MemberSessionTest, RolledClassesSurviveSaveDxfAndReopen) {
  classesSurviveSessions(
      "rolled_classes",
      {"KvCantLaminada", "KvULaminado", "KvBNLaminado", "KvBNDuplaLaminada", "Kv2ULaminado"},
      {"KV_PERFIL_CANT_LAMINADA", "KV_PERFIL_U_LAMINADO", "KV_PERFIL_BN_LAMINADO",
       "KV_PERFIL_BNDUPLA_LAMINADO", "KV_PERFIL_2U_LAMINADO"},
      "Dados do Perfil Composto");
}

// Drawings written before the pair of BN angles took its present DXF name still open as that
// class, and are written again under the present name.
TEST(MemberSessionTest, PairOfBnAnglesOpensUnderItsEarlierDxfName) {
  const fs::path dir = fs::path(kvwin::stateDir()) / "bn_pair_old_name";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string out;
  ASSERT_EQ(
      runKvhost(dir, "KVTESTMEMBER\nKvBNDuplaLaminada\n1\n0,0\n1000,0\n", "--dxf now.dxf", out), 0)
      << out;
  const std::string now = contents(dir / "now.dxf");
  const std::string present = "KV_PERFIL_BNDUPLA_LAMINADO", earlier = "KV_PERFIL_BN_DUPLA_LAMINADA";
  ASSERT_EQ(occurrences(now, "  0\r\n" + present + "\r\n"), 1) << out;
  std::string old = now;
  for (std::size_t at = old.find(present); at != std::string::npos; at = old.find(present, at))
    old.replace(at, present.size(), earlier);
  ASSERT_EQ(occurrences(old, "  0\r\n" + earlier + "\r\n"), 1);
  std::ofstream(dir / "old.dxf", std::ios::binary) << old;

  ASSERT_EQ(runKvhost(dir, "DXFIN\nold.dxf\nLIST\n{last}\n\n", "--dxf again.dxf", out), 0) << out;
  EXPECT_NE(out.find("Dados do Perfil Composto"), std::string::npos)
      << "read as the class: " << out;
  EXPECT_EQ(entities(contents(dir / "again.dxf")), entities(now));
}

// A welded I's DXF record of a version it never wrote is refused with its message and the
// line, and kept as it came: the drawing opens and writes the record back unchanged.
TEST(MemberSessionTest, WeldedIOfAnUnwrittenDxfVersionIsRefusedAndKept) {
  const fs::path dir = fs::path(kvwin::stateDir()) / "welded_dxf_version";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string out;
  ASSERT_EQ(runKvhost(dir, "KVTESTMEMBER\nKvISoldado\n0\n0,0\n1000,0\n", "--dxf w.dxf", out), 0)
      << out;
  std::string dxf = contents(dir / "w.dxf");
  const std::string version4 = "170\r\n4\r\n";
  const std::size_t at = dxf.find(version4, dxf.find("KvISoldado\r\n"));
  ASSERT_NE(at, std::string::npos);
  dxf.replace(at, version4.size(), "170\r\n2\r\n");
  std::ofstream(dir / "v2.dxf", std::ios::binary) << dxf;
  ASSERT_EQ(runKvhost(dir, "DXFIN\nv2.dxf\n", "--dxf back.dxf", out), 0) << out;
  EXPECT_NE(out.find("DXF repaired, line "), std::string::npos) << out;
  EXPECT_NE(out.find("KVISOLDADO cannot be read: KV_MorIX erro ao ler DXF"), std::string::npos)
      << out;
  EXPECT_NE(out.find("DXF v2.dxf opened."), std::string::npos) << out;
  EXPECT_EQ(entities(contents(dir / "back.dxf")), entities(dxf));
}

TEST(MemberSessionTest, RolledAnglePairsSurviveSaveDxfAndReopen) {
  classesSurviveSessions("rolled_angle_pairs",
                         {"KvCantTEELaminada", "KvCantULaminada", "KvCantLaminadaCaixa",
                          "KvCantCruzLaminada", "KvCantZLaminada"},
                         {"KV_PERFIL_CANT_TEE_LAMINADA", "KV_PERFIL_CANT_U_LAMINADA",
                          "KVCANTLAMINADACAIXA", "KVCANTCRUZLAMINADA", "KV_PERFIL_CANT_Z_LAMINADA"},
                         "Dados do Perfil Composto");
}

// A Z narrower than its two legs alerts in the transcript and is made all the same.
TEST(MemberSessionTest, NarrowZAlertsAndIsMade) {
  const fs::path dir = fs::path(kvwin::stateDir()) / "narrow_z";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string out;
  ASSERT_EQ(runKvhost(dir,
                      "KVTESTMEMBER\nKvCantZLaminada\n0\n0,0\n1000,0\n"
                      "KVTESTMEMBER\nKvCantZLaminada/estreito\n1\n0,500\n1000,500\n",
                      "--dxf narrow.dxf", out),
            0)
      << out;
  EXPECT_EQ(occurrences(out, "Alert: Afastamento menor que 2*Largura!"), 1) << out;
  EXPECT_EQ(occurrences(contents(dir / "narrow.dxf"), "  0\r\nKV_PERFIL_CANT_Z_LAMINADA\r\n"), 2);
}

// Pictures of the cold-formed hat, Z, angle and angle pairs, plain and lipped, in the views 0 to 4
// and 6, for a person to look at.
TEST(MemberGallery, PicturesOfColdFormedClassesPlainAndLipped) {
  const fs::path dir = fs::path(kvwin::stateDir()) / "cold_formed_pictures";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* c : {"KvCartola", "KvZDobrado", "KvCantoneiraDobrada", "KvCantTDobrada",
                        "KvCantUDobrada", "KvXDobrado"}) {
    for (const char* form : {"plain", "lipped"}) {
      std::string script;
      for (int view : {0, 1, 2, 3, 4, 6})
        script += std::string("KVTESTMEMBER\n") + c + "/" + form + "\n" + std::to_string(view) +
                  "\n" + std::to_string(view * 1500) + ",0\n" + std::to_string(view * 1500 + 1000) +
                  ",0\n";
      std::string out;
      const std::string picture = std::string(c) + "-" + form + ".png";
      ASSERT_EQ(runKvhost(dir, script, "--picture " + picture, out), 0) << out;
      EXPECT_EQ(out.find("No sample"), std::string::npos) << out;
      EXPECT_TRUE(fillsPicture(dir / picture)) << picture;
    }
  }
}

TEST(MemberSessionTest, AmericanITubeAndSideBySideChannelsSurviveSaveDxfAndReopen) {
  classesSurviveSessions("rolled_tube_classes", {"KvILaminadoUSA", "KvTubo", "KvUULaminado"},
                         {"KV_PERFIL_I_LAMINADO_USA", "KVTUBO", "KV_PERFIL_UU_LAMINADO"},
                         "\nDiametro Int.   : 90");
}

// The stud bolt in its three views, saved and reopened: the same picture, and a picture for a
// person to look at.
TEST(MemberSessionTest, StudBoltsInTheirViews) {
  const fs::path dir = fs::path(kvwin::stateDir()) / "stud_bolts";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string script;
  for (int view : {0, 1, 2})
    script += "KVTESTMEMBER\nKvStudBolts\n" + std::to_string(view) + "\n" +
              std::to_string(view * 300) + ",0\n" + std::to_string(view * 300 + 100) + ",50\n";
  std::string out;
  ASSERT_EQ(runKvhost(dir, script, "--save studs.kvd --dxf studs.dxf --picture studs.png", out), 0)
      << out;
  ASSERT_EQ(runKvhost(dir, "OPEN\nstuds.kvd\n", "--dxf reopened.dxf --picture reopened.png", out),
            0)
      << out;
  EXPECT_EQ(occurrences(contents(dir / "studs.dxf"), "  0\r\nKVSTUDBOLTS\r\n"), 3);
  EXPECT_FALSE(contents(dir / "studs.png").empty());
  EXPECT_EQ(contents(dir / "reopened.png"), contents(dir / "studs.png"));
  EXPECT_EQ(contents(dir / "reopened.dxf"), contents(dir / "studs.dxf"));
}

// Pictures of a solid tube and of a tube with a bore in the section view, for a person to look
// at: the solid one draws the outer circle only, so the two pictures differ.
TEST(MemberGallery, PicturesOfSolidAndHollowTubeInSection) {
  const fs::path dir = fs::path(kvwin::stateDir()) / "tube_section_pictures";
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct Form {
    const char* sample;
    const char* picture;
  };
  for (const Form& f : {Form{"KvTubo/macico", "KvTubo-d0.png"}, Form{"KvTubo", "KvTubo-d90.png"}}) {
    std::string out;
    ASSERT_EQ(runKvhost(dir, std::string("KVTESTMEMBER\n") + f.sample + "\n0\n0,0\n1000,0\n",
                        std::string("--picture ") + f.picture, out),
              0)
        << out;
    EXPECT_EQ(out.find("No sample"), std::string::npos) << out;
    EXPECT_TRUE(fillsPicture(dir / f.picture)) << f.picture;
  }
  EXPECT_NE(contents(dir / "KvTubo-d0.png"), contents(dir / "KvTubo-d90.png"));
}
