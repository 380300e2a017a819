// Damaged records of a member in DXF and in the drawing file: each costs one message naming it
// and is kept as the record it was, written back unchanged; never read as a member of default
// values.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "db/AcDbProxy.h"
#include "dxf/DxfExchange.h"
#include "tests/KvObjectTestSupport.h"
#include "win/Paths.h"

// Proves that a member record whose data cannot be used is kept as a proxy instead of being read
// as a member. The DXF test writes one good drawing, finds the member's record by line index,
// changes or removes one group, reads the text into a fresh database and compares the record's
// lines after writing it out again. The drawing file test spoils a number in one of two plates,
// saves, rereads, saves again and compares the bytes. The line helpers rest on one convention: a
// group is two lines, its code at an even index and its value right after.
ACRX_DXF_DEFINE_MEMBERS(KvTestRect, KvObject, 29, 9, 3071, KV_TEST_RECT, KvDamagedRecordTests)

namespace {

// A DXF text as its lines, without line ends.
std::vector<std::string> linesOf(const std::string& text) {
  // "a\r\nb\r\n" gives "a" and "b": the final line end adds no empty line, while an empty line
  // inside the text is kept, so code and value lines stay paired.
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // A last line without a line end runs to the end of the text; the next start is then past the
    // size and the loop ends.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
    at = end + 1;
  }
  return out;
}

// The reverse of linesOf: a CR LF goes after each line, the last included, so indices found in the
// lines still hold when the text is read back.
std::string textOf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// Strips leading blanks only, because DXF pads group codes on the left ("  0"). A string of blanks
// alone gives an empty one.
std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a);
}

// The lines [first, last) of the member's record: its group 0 to the next one.
struct Record {
  // Both stay 0 when the record is not found, so first < last is the test for having one.
  size_t first = 0, last = 0;
};

// Steps two lines at a time from the top, so a value that happens to be "0" is never taken for a
// group code.
Record memberRecord(const std::vector<std::string>& lines) {
  Record r;
  for (size_t i = 0; i + 1 < lines.size(); i += 2)
    if (trim(lines[i]) == "0" && lines[i + 1] == "KV_TEST_RECT") {
      r.first = i;
      // Starts after the record's own group 0, which would otherwise end it at once, and stops at
      // the next group 0 or where no whole pair is left.
      for (r.last = i + 2; r.last + 1 < lines.size() && trim(lines[r.last]) != "0"; r.last += 2) {}
      break;
    }
  return r;
}

// Cuts the record out so that two drawings can be compared on it alone, whatever else they hold.
// Without a record the result is empty.
std::vector<std::string> recordLines(const std::string& dxf) {
  const std::vector<std::string> lines = linesOf(dxf);
  const Record r = memberRecord(lines);
  return std::vector<std::string>(lines.begin() + static_cast<long>(r.first),
                                  lines.begin() + static_cast<long>(r.last));
}

// The index of the n-th (from 0) group of that code and value (any value when empty) after
// the member's marker; lines.size() when there is none.
size_t groupAfterMarker(const std::vector<std::string>& lines, const Record& r,
                        const std::string& code, int n) {
  // Groups ahead of the marker may use the same codes and must not count. The flag is set before
  // the code is compared, so asking for "100" with n = 0 gives the marker itself.
  bool seen = false;
  for (size_t i = r.first; i + 1 < r.last; i += 2) {
    if (trim(lines[i]) == "100" && lines[i + 1] == "KvObject") seen = true;
    // n goes down only on a matching code, as && stops earlier otherwise. For "90" with n = 1 the
    // first match takes n to 0 and the second returns.
    if (seen && trim(lines[i]) == code && n-- == 0) return i;
  }
  return lines.size();
}

std::string bytesOf(const std::wstring& path) {
  // Binary mode, so no line end is translated and the comparison sees the bytes as stored.
  std::ifstream in(kvwin::hostPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

class DamagedRecordTest : public KvObjectTest {
 protected:
  // A plate 1000 long seen from above, cut at x = 300.
  AcDbObjectId plate(double y, AcDbDatabase* into = nullptr) {
    auto* m = new KvTestRect(100, 10);
    m->buildGeratriz();
    m->buildSide(KvObject::Superior, AcGePoint3d(0, y, 0), 0, 1000);
    // The cut gives the record a plane to file, and the point at z = 100 lies on the near side of
    // the plane at z = 300.
    m->planos().Add(AcGePlane(AcGePoint3d(0, 0, 300), AcGeVector3d::kZAxis),
                    AcGePoint3d(0, 0, 100));
    return append(m, into);
  }
  std::wstring file(const char* name) const {
    return (std::filesystem::path(kvwin::stateDir()) / name).wstring();
  }
  // What the drawing holds in model space: members and proxies.
  static void count(AcDbDatabase* in, int& members, int& proxies) {
    // Set before the first assertion, so the caller has defined numbers even if that one returns
    // early. The counts come back by reference because ASSERT macros need a function returning
    // void.
    members = proxies = 0;
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, in->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const AcDbObjectIdArray& ids = space->entityIds();
    for (int i = 0; i < ids.length(); ++i) {
      AcDbEntity* e = nullptr;
      // An entity that will not open is passed over and counts as neither.
      if (acdbOpenObject(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
      if (KvTestRect::cast(e)) ++members;
      if (AcDbProxyEntity::cast(e)) ++proxies;
      e->close();
    }
    space->close();
  }
};

TEST_F(DamagedRecordTest, ADamagedDxfRecordIsToldWithItsLineAndComesBackAsItWas) {
  plate(0);
  std::string dxf;
  ASSERT_EQ(kvdxf::writeDxf(db, dxf), Acad::eOk);
  const std::vector<std::string> good = linesOf(dxf);
  const Record r = memberRecord(good);
  ASSERT_LT(r.first, r.last);
  {
    // The undamaged text has to read without a repair first; only then can the messages below be
    // put down to the damage.
    AcDbDatabase other(false, true);
    kvdxf::DxfReadReport report;
    ASSERT_EQ(kvdxf::readDxf(&other, dxf, &report), Acad::eOk) << report.error;
    EXPECT_TRUE(report.repairs.empty());
    int members = 0, proxies = 0;
    count(&other, members, proxies);
    EXPECT_EQ(members, 1);
  }

  const size_t marker = groupAfterMarker(good, r, "100", 0);
  const size_t vertices = groupAfterMarker(good, r, "90", 0);
  // The second group 90 after the marker is the plane count, the first being the vertex count.
  const size_t planes = groupAfterMarker(good, r, "90", 1);
  // groupAfterMarker gives lines.size() when it finds nothing, which would be out of range for the
  // edits below.
  ASSERT_LT(planes, r.last);
  struct Case {
    const char* what;
    size_t line;        // the line whose value changes
    const char* value;  // nullptr: the group goes
  } cases[] = {
      {"marker missing", marker, nullptr},
      {"marker misspelt", marker, "KvObjetc"},
      {"marker truncated", marker, "KvObj"},
      {"negative vertex count", vertices, "-3"},
      {"vertex count beyond the groups", vertices, "2147483647"},
      {"plane count out of range", planes, "70000"},
      {"negative plane count", planes, "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = good;
    // A new value leaves the number of lines alone. A removed group takes its code and its value
    // together, or each later pair would be read one line off.
    if (c.value != nullptr)
      lines[c.line + 1] = c.value;
    else
      lines.erase(lines.begin() + static_cast<long>(c.line),
                  lines.begin() + static_cast<long>(c.line) + 2);
    const std::string damaged = textOf(lines);
    AcDbDatabase other(false, true);
    kvdxf::DxfReadReport report;
    ASSERT_EQ(kvdxf::readDxf(&other, damaged, &report), Acad::eOk) << report.error;
    // One message per damaged record, whichever group was hit.
    ASSERT_EQ(report.repairs.size(), 1u);
    const std::wstring said = report.repairs[0];
    // Messages count lines from 1 and r.first from 0. The edits are all inside the record, so its
    // first line has not moved. rfind with position 0 tests for a prefix.
    EXPECT_EQ(said.rfind(L"line " + std::to_wstring(r.first + 1) + L": ", 0), 0u) << said;
    EXPECT_NE(said.find(L"KV_TEST_RECT"), std::wstring::npos) << said;
    int members = 0, proxies = 0;
    count(&other, members, proxies);
    EXPECT_EQ(members, 0) << "never a member of default values";
    EXPECT_EQ(proxies, 1);
    std::string again;
    ASSERT_EQ(kvdxf::writeDxf(&other, again), Acad::eOk);
    // Compared with the damaged lines, not the good ones: the proxy must write the fault back too,
    // under the member's own DXF name, by which recordLines finds it.
    EXPECT_EQ(recordLines(again), recordLines(damaged));
  }

  // Through the drawing file too, the record stays as it came.
  std::vector<std::string> lines = good;
  // One kind of damage is enough here; what is tested is that the proxy's data survives saveAs and
  // readDwgFile on the way back to DXF.
  lines[marker + 1] = "KvObjetc";
  const std::string damaged = textOf(lines);
  AcDbDatabase other(false, true);
  ASSERT_EQ(kvdxf::readDxf(&other, damaged, nullptr), Acad::eOk);
  const std::wstring path = file("damaged-dxf.kvd");
  ASSERT_EQ(other.saveAs(path.c_str()), Acad::eOk);
  AcDbDatabase reread(false, true);
  ASSERT_EQ(reread.readDwgFile(path.c_str()), Acad::eOk) << reread.lastFileError();
  std::string again;
  ASSERT_EQ(kvdxf::writeDxf(&reread, again), Acad::eOk);
  EXPECT_EQ(recordLines(again), recordLines(damaged));
}

TEST_F(DamagedRecordTest, ADrawingFileMemberWithoutUsableNumbersOpensWithOneMessage) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    // The bad number comes as an argument because a lambda converts to a plain function pointer
    // only when it captures nothing.
    void (*spoil)(KvTestRect*, double);
    double value;
  } cases[] = {
      {"length not a number", [](KvTestRect* m, double v) { m->setComprimento(v); }, nan},
      {"start at infinity", [](KvTestRect* m, double v) { m->setStartPoint(AcGePoint3d(v, 0, 0)); },
       inf},
      {"an outline vertex beyond 1e100",
       [](KvTestRect* m, double v) {
         (*m->list(KvObject::VistaIndefinida))[0].setStartPoint(AcGePoint3d(0, v, 0));
       },
       -1e101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase drawing(true, true);
    // A sound plate beside the spoilt one shows that reading goes on past the bad record: one
    // member and one proxy are expected at the end.
    plate(0, &drawing);
    const AcDbObjectId spoilt = plate(500, &drawing);
    KvTestRect* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, spoilt, AcDb::kForWrite), Acad::eOk);
    c.spoil(m, c.value);
    m->close();
    const std::wstring first = file("spoilt.kvd"), second = file("spoilt-again.kvd");
    // Saving accepts the bad number; it is on reading that the record is turned down.
    ASSERT_EQ(drawing.saveAs(first.c_str()), Acad::eOk);

    AcDbDatabase reread(false, true);
    ASSERT_EQ(reread.readDwgFile(first.c_str()), Acad::eOk) << reread.lastFileError();
    // Read after a successful readDwgFile: the text is filled in although the status is eOk.
    const std::wstring said = reread.lastFileError();
    // Room for the 16 hex digits of a 64-bit handle and the closing zero.
    wchar_t handle[20];
    spoilt.handle().getIntoAsciiBuffer(handle);
    EXPECT_NE(said.find(std::wstring(L"the object ") + handle + L" (KvTestRect)"),
              std::wstring::npos)
        << said;
    EXPECT_EQ(said.find(L'\n'), std::wstring::npos) << "one message";
    int members = 0, proxies = 0;
    count(&reread, members, proxies);
    EXPECT_EQ(members, 1);
    EXPECT_EQ(proxies, 1);
    ASSERT_EQ(reread.saveAs(second.c_str()), Acad::eOk);
    // The whole files are compared, so the sound plate and everything around the two must come out
    // the same as well.
    EXPECT_EQ(bytesOf(second), bytesOf(first)) << "written back unchanged";
  }
}
