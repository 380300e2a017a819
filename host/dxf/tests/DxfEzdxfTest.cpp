// Another program's reader and writer: the host's export must pass ezdxf's strict read and
// audit with the same entities, and a drawing ezdxf writes must come in whole. Skipped where
// ezdxf is not installed, except in CI, where it must be.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "DxfSample.h"
#include "EzdxfScript.h"
#include "dxf/DxfExchange.h"

namespace {

using ezdxftest::folder;
using ezdxftest::skipWithoutEzdxf;

std::string narrow(const std::wstring& w) {
  std::string out;
  for (wchar_t c : w) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// The check script's exit status, or 77 when there is no interpreter with ezdxf.
int runScript(const std::string& mode, const std::string& drawing, const std::string& counts,
              std::string& output) {
  return ezdxftest::runScript("ezdxf_check.py", mode + " '" + drawing + "' '" + counts + "'",
                              drawing + ".log", output);
}

void writeCounts(const std::map<std::wstring, int>& counts, const std::string& path) {
  std::ofstream out(path);
  for (const auto& [name, n] : counts) out << narrow(name) << " " << n << "\n";
}

std::map<std::wstring, int> readCounts(const std::string& path) {
  std::map<std::wstring, int> counts;
  std::ifstream in(path);
  std::string name;
  int n = 0;
  while (in >> name >> n) counts[std::wstring(name.begin(), name.end())] = n;
  return counts;
}

TEST(DxfEzdxfTest, ExportPassesTheStrictReadAndAuditOfAnotherReader) {
  AcDbDatabase db;
  dxfsample::build(&db);
  const std::string drawing = folder() + "/host_export.dxf";
  const std::string counts = folder() + "/host_export.counts";
  ASSERT_EQ(kvdxf::writeDxfFile(&db, std::wstring(drawing.begin(), drawing.end()).c_str()),
            Acad::eOk);
  writeCounts(dxfsample::entityCounts(&db), counts);
  std::string output;
  const int status = runScript("check", drawing, counts, output);
  if (skipWithoutEzdxf(status)) GTEST_SKIP() << "ezdxf is not installed";
  EXPECT_EQ(status, 0) << output;
  // A clean audit fixes nothing either.
  EXPECT_EQ(output.find("audit"), std::string::npos) << output;
}

TEST(DxfEzdxfTest, ExplodedCustomEntitiesPassToo) {
  AcDbDatabase db;
  dxfsample::build(&db);
  const std::string drawing = folder() + "/host_exploded.dxf";
  kvdxf::DxfWriteOptions options;
  options.explodeCustomEntities = true;
  ASSERT_EQ(kvdxf::writeDxfFile(&db, std::wstring(drawing.begin(), drawing.end()).c_str(), options),
            Acad::eOk);
  AcDbDatabase back;
  ASSERT_EQ(kvdxf::readDxfFile(&back, std::wstring(drawing.begin(), drawing.end()).c_str()),
            Acad::eOk);
  const std::string counts = folder() + "/host_exploded.counts";
  writeCounts(dxfsample::entityCounts(&back), counts);
  std::string output;
  const int status = runScript("check", drawing, counts, output);
  if (skipWithoutEzdxf(status)) GTEST_SKIP() << "ezdxf is not installed";
  EXPECT_EQ(status, 0) << output;
}

TEST(DxfEzdxfTest, ADrawingOfAnotherWriterComesInWhole) {
  dxfsample::init();
  const std::string drawing = folder() + "/ezdxf_written.dxf";
  const std::string counts = folder() + "/ezdxf_written.counts";
  std::string output;
  const int status = runScript("write", drawing, counts, output);
  if (skipWithoutEzdxf(status)) GTEST_SKIP() << "ezdxf is not installed";
  ASSERT_EQ(status, 0) << output;
  AcDbDatabase db;
  kvdxf::DxfReadReport report;
  ASSERT_EQ(kvdxf::readDxfFile(&db, std::wstring(drawing.begin(), drawing.end()).c_str(), &report),
            Acad::eOk)
      << narrow(report.error);
  // Repairs are allowed (ezdxf names a dimension style it does not define); they are shown.
  for (const std::wstring& repair : report.repairs)
    std::cout << "repair: " << narrow(repair) << "\n";
  EXPECT_EQ(dxfsample::entityCounts(&db), readCounts(counts));
}

// Another writer's drawings of every entity kind it makes, in each version it writes: each
// comes in, goes out and is read back by that writer strictly, with the same entities by
// handle (type, layer, points), and the host's drawing file changes nothing of it.
TEST(DxfEzdxfTest, EveryVersionOfAnotherWriterGoesRoundWhole) {
  dxfsample::init();
  const std::string dir = folder() + "/ezdxf_corpus";
  const std::string python = KV_EZDXF_PYTHON;
  if (python.empty()) {
    skipWithoutEzdxf(77);
    GTEST_SKIP() << "ezdxf is not installed";
  }
  const std::string script = KV_TEST_SOURCE_DIR "/tests/dxf/ezdxf_corpus.py";
  const std::string log = dir + ".log";
  auto run = [&](const std::string& args) {
    const int status =
        std::system((python + " '" + script + "' " + args + " > '" + log + "' 2>&1").c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str());
  };
  const auto made = run("make '" + dir + "'");
  ASSERT_EQ(made.first, 0) << made.second;
  auto wide = [](const std::string& s) { return std::wstring(s.begin(), s.end()); };
  std::string pairs;
  for (const char* version : {"R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"}) {
    SCOPED_TRACE(version);
    const std::string original = dir + "/" + version + ".dxf";
    const std::string copy = dir + "/" + version + ".host.dxf";
    AcDbDatabase db;
    kvdxf::DxfReadReport report;
    ASSERT_EQ(kvdxf::readDxfFile(&db, wide(original).c_str(), &report), Acad::eOk)
        << narrow(report.error);
    ASSERT_EQ(kvdxf::writeDxfFile(&db, wide(copy).c_str()), Acad::eOk);
    const std::string drawing = dir + "/" + version + ".kvd";
    ASSERT_EQ(db.saveAs(wide(drawing).c_str()), Acad::eOk);
    AcDbDatabase reopened(false, false);
    ASSERT_EQ(reopened.readDwgFile(wide(drawing).c_str()), Acad::eOk)
        << narrow(reopened.lastFileError());
    std::string first, again;
    ASSERT_EQ(kvdxf::writeDxf(&db, first), Acad::eOk);
    ASSERT_EQ(kvdxf::writeDxf(&reopened, again), Acad::eOk);
    EXPECT_TRUE(first == again) << "the drawing file changed the DXF of " << version;
    pairs += " '" + original + "' '" + copy + "'";
  }
  const auto checked = run("check" + pairs);
  EXPECT_EQ(checked.first, 0) << checked.second;
}

}  // namespace
