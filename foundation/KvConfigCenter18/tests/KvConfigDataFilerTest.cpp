/*
 * Files typed values through an AcDbDwgFiler that keeps them as text entries in a settings section
 * instead of a drawing. Each value is named by a prefix and a running hexadecimal number, so
 * reading works only in the order of writing and after the counter is reset. The fixture opens a
 * section in a scratch root and binds the filer to it; the tests then look at the stored text
 * through the store and read it back through the filer. The last test also goes through the file
 * on disk and a second store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "../../KV_MorIX/tests/TestFiles.h"
#include "KV_MorIX/KvString.h"
#include "KvConfigCenter18/KvConfigDataFiler.h"
#include "ge/AcGePoint3d.h"

namespace {

// What an object's dwgOutFields / dwgInFields would file.
struct Settings {
  Adesk::Int16 count = 0;
  // Owned by the struct and freed with delete[], so it may hold only null or an array from new[],
  // never a literal.
  wchar_t* name = nullptr;
  double ratio = 0;
  AcGePoint3d origin;
  Adesk::Int32 offset = 0;

  ~Settings() { delete[] name; }
  // The order fixes the numbers: count 0, name 1, ratio 2, the three coordinates 3 to 5 and offset
  // 6. in() must read in the same order, or values land in the wrong fields.
  void out(AcDbDwgFiler* filer) const {
    filer->writeInt16(count);
    filer->writeString(name);
    filer->writeDouble(ratio);
    filer->writePoint3d(origin);
    filer->writeInt32(offset);
  }
  void in(AcDbDwgFiler* filer) {
    filer->readInt16(&count);
    filer->readString(&name);
    filer->readDouble(&ratio);
    filer->readPoint3d(&origin);
    filer->readInt32(&offset);
  }
};

class DataFiler : public ::testing::Test {
 protected:
  void SetUp() override {
    const wchar_t* old = _wgetenv(L"RUVADID2010");
    m_oldRoot = old ? old : L"";
    _wputenv_s(L"RUVADID2010", root.wide().c_str());
    // A fatal failure here keeps the test body from running, so the tests can rely on a valid
    // section.
    ASSERT_EQ(center.openSection(section, L"KvMaterialList", L"KvConfigListaMat"), KvConfig::eOk);
    filer.setCfgData(section, &center);
  }
  void TearDown() override { _wputenv_s(L"RUVADID2010", m_oldRoot.c_str()); }

  // Goes through copyValue because the read into a buffer answers eOk with an empty text for an
  // absent name. The marker keeps an absent entry apart from one that holds an empty text.
  std::wstring value(const wchar_t* name) {
    wchar_t buffer[64] = L"<absent>";
    wchar_t* copy = nullptr;
    if (center.copyValue(section, name, copy) != KvConfig::eOk) return buffer;
    std::wstring text = copy;
    delete[] copy;
    return text;
  }

  kvtest::ScratchFolder root;
  KvConfigCenter center;
  void* section = nullptr;
  // Declared after center and so destroyed before it, as the filer is bound to its address.
  KvConfigDataFiler filer;

 private:
  std::wstring m_oldRoot;
};

TEST_F(DataFiler, NumbersTheValuesAndSkipsWhatItDoesNotStore) {
  Settings written;
  written.count = 7;
  written.name = kvStrDup(L"Lista ação");
  written.ratio = 0.5;
  written.origin = AcGePoint3d(1, 2, 3);
  written.offset = -2;
  written.out(&filer);

  EXPECT_EQ(value(L"DefDataPref.0"), L"7");
  EXPECT_EQ(value(L"DefDataPref.1"), L"Lista ação");
  // A double is stored as its two 32-bit halves in hexadecimal, the low one first: 0.5 is
  // 3fe0000000000000, hence 0,3fe00000.
  EXPECT_EQ(value(L"DefDataPref.2"), L"0,3fe00000");
  // A point is not stored but still uses up three numbers, one per coordinate, so the offset after
  // it gets number 6.
  for (const wchar_t* skipped : {L"DefDataPref.3", L"DefDataPref.4", L"DefDataPref.5"})
    EXPECT_EQ(value(skipped), L"<absent>") << skipped;
  EXPECT_EQ(value(L"DefDataPref.6"), L"fffffffe");

  Settings read;
  read.name = kvStrDup(L"replaced");
  read.origin = AcGePoint3d(9, 9, 9);
  // Writing left the counter at 7; without the reset the reads would go on from there and find
  // nothing.
  filer.resetDataCounter();
  read.in(&filer);
  EXPECT_EQ(read.count, 7);
  EXPECT_STREQ(read.name, L"Lista ação");
  EXPECT_EQ(read.ratio, 0.5);
  EXPECT_EQ(read.offset, -2);
  // Reading skips the point as well, so origin keeps the value it had.
  EXPECT_EQ(read.origin, AcGePoint3d(9, 9, 9));
}

TEST_F(DataFiler, CountsInHexadecimalAndContinuesWithoutAReset) {
  // The 17 values are 0 to 16, each equal to its own number, so name and text match: the last is
  // entry 10 with the text 10.
  for (Adesk::UInt32 i = 0; i < 17; ++i) filer.writeUInt32(i);
  EXPECT_EQ(value(L"DefDataPref.9"), L"9");
  EXPECT_EQ(value(L"DefDataPref.a"), L"a");
  EXPECT_EQ(value(L"DefDataPref.f"), L"f");
  EXPECT_EQ(value(L"DefDataPref.10"), L"10");
  filer.writeBool(true);
  // The counter runs on across types: the eighteenth value has number 17, which is 11 in
  // hexadecimal.
  EXPECT_EQ(value(L"DefDataPref.11"), L"1");

  filer.setDataPrefix(L"Outro");
  filer.resetDataCounter();
  filer.writeInt8(-1);
  // An Int8 is widened with its sign to 32 bits, giving ffffffff, while an Int16 keeps its four
  // digits, ffff.
  EXPECT_EQ(value(L"Outro.0"), L"ffffffff");
  // A null prefix brings back DefDataPref but does not reset the counter, so the next value is
  // number 1 and replaces the one written there by the loop.
  filer.setDataPrefix(nullptr);
  filer.writeInt16(-1);
  EXPECT_EQ(value(L"DefDataPref.1"), L"ffff");
}

TEST_F(DataFiler, EveryTypeRoundTrips) {
  const double doubles[] = {1.0,
                            -0.0,
                            0.1,
                            -1e300,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity()};
  filer.writeInt8(-128);
  filer.writeUInt8(255);
  filer.writeInt16(-32768);
  filer.writeUInt16(65535);
  filer.writeInt32(std::numeric_limits<Adesk::Int32>::min());
  filer.writeUInt32(4294967295u);
  filer.writeBoolean(Adesk::kTrue);
  filer.writeBool(false);
  for (double d : doubles) filer.writeDouble(d);
  // Kept out of the array because NaN is checked only for being NaN, not bit for bit.
  filer.writeDouble(std::nan(""));
  filer.writeString(static_cast<const ACHAR*>(nullptr));
  // The eight integers and flags before it take numbers 0 to 7, so the first double is number 8.
  EXPECT_EQ(value(L"DefDataPref.8"), L"0,3ff00000");
  EXPECT_EQ(value(L"DefDataPref.9"), L"0,80000000");

  filer.resetDataCounter();
  Adesk::Int8 i8 = 0;
  Adesk::UInt8 u8 = 0;
  Adesk::Int16 i16 = 0;
  Adesk::UInt16 u16 = 0;
  Adesk::Int32 i32 = 0;
  Adesk::UInt32 u32 = 0;
  Adesk::Boolean boolean = Adesk::kFalse;
  // Starts as true, so that the false checked below can only come from the read.
  bool flag = true;
  filer.readInt8(&i8);
  filer.readUInt8(&u8);
  filer.readInt16(&i16);
  filer.readUInt16(&u16);
  filer.readInt32(&i32);
  filer.readUInt32(&u32);
  filer.readBoolean(&boolean);
  filer.readBool(&flag);
  EXPECT_EQ(i8, -128);
  EXPECT_EQ(u8, 255);
  EXPECT_EQ(i16, -32768);
  EXPECT_EQ(u16, 65535);
  EXPECT_EQ(i32, std::numeric_limits<Adesk::Int32>::min());
  EXPECT_EQ(u32, 4294967295u);
  EXPECT_EQ(boolean, Adesk::kTrue);
  EXPECT_FALSE(flag);
  for (double expected : doubles) {
    double d = 42;
    filer.readDouble(&d);
    // Compares the bytes because -0.0 == 0.0 would hide a lost sign.
    EXPECT_EQ(std::memcmp(&d, &expected, sizeof d), 0) << expected;
  }
  double nan = 0;
  filer.readDouble(&nan);
  EXPECT_TRUE(std::isnan(nan));
  wchar_t* text = nullptr;
  filer.readString(&text);
  // A null string is stored as an empty one, so it comes back as an allocated empty text and not
  // as null.
  EXPECT_STREQ(text, L"");
  delete[] text;
}

TEST_F(DataFiler, AbsentValuesLeaveTheVariablesAsTheyWere) {
  Settings written;
  written.count = 7;
  written.name = kvStrDup(L"x");
  written.out(&filer);

  // Nothing is stored under this prefix, so each read in in() meets an absent value.
  filer.setDataPrefix(L"Outro");
  filer.resetDataCounter();
  Settings read;
  read.count = 3;
  read.ratio = 2.5;
  read.offset = 4;
  read.name = kvStrDup(L"freed");
  read.in(&filer);
  EXPECT_EQ(read.count, 3);
  EXPECT_EQ(read.ratio, 2.5);
  EXPECT_EQ(read.offset, 4);
  // Strings differ from numbers here: an absent one sets the pointer to null instead of leaving
  // it.
  EXPECT_EQ(read.name, nullptr);

  // Values that are not hexadecimal read up to the first unusable character.
  center.writeValue(section, L"Outro.0", L"1fzz");
  center.writeValue(section, L"Outro.1", L"zz");
  filer.resetDataCounter();
  // Both start at 9 to tell a stored but unusable text, which reads as 0, from an absent value,
  // which would leave the 9.
  Adesk::UInt32 a = 9, b = 9;
  filer.readUInt32(&a);
  filer.readUInt32(&b);
  EXPECT_EQ(a, 0x1fu);
  EXPECT_EQ(b, 0u);
}

TEST_F(DataFiler, AnUnboundFilerFilesNothingAndAnswersOk) {
  KvConfigDataFiler unbound;
  EXPECT_EQ(unbound.writeInt32(5), Acad::eOk);
  Adesk::Int32 v = 11;
  EXPECT_EQ(unbound.readInt32(&v), Acad::eOk);
  EXPECT_EQ(v, 11);
  wchar_t* text = kvStrDup(L"freed");
  EXPECT_EQ(unbound.readString(&text), Acad::eOk);
  EXPECT_EQ(text, nullptr);
  // The counter did not move: the first value bound later is number 0.
  unbound.setCfgData(section, nullptr);
  EXPECT_EQ(unbound.writeInt32(5), Acad::eOk);
  unbound.setCfgData(section, &center);
  unbound.writeInt32(6);
  EXPECT_EQ(value(L"DefDataPref.0"), L"6");

  EXPECT_EQ(unbound.filerStatus(), Acad::eOk);
  EXPECT_EQ(unbound.filerType(), AcDb::kFileFiler);
  // tell() answers 0 even after a value has been stored, so it cannot serve as a position in the
  // entries.
  EXPECT_EQ(unbound.tell(), 0);
}

TEST_F(DataFiler, TheFileHoldsWhatIsReadBackByAnotherCentre) {
  Settings written;
  written.count = 12;
  written.name = kvStrDup(L"Peça €");
  written.ratio = -1.25;
  written.offset = 100000;
  written.out(&filer);
  // The close is what writes the file, so it has to come before the bytes are read.
  ASSERT_EQ(center.closeSection(section), KvConfig::eOk);
  std::string bytes = kvtest::readBytes(root.host("Config/Default/KvMaterialList.cfg"));
  // Numbers are in hexadecimal, 12 as c and 100000 as 186a0, and text has one byte per character,
  // with € as 80. Numbers 3 to 5 are missing because the point is skipped.
  EXPECT_EQ(bytes,
            "[KvConfigListaMat]\r\n"
            "DefDataPref.0=c\r\n"
            "DefDataPref.1=Pe\xe7"
            "a \x80\r\n"
            "DefDataPref.2=0,bff40000\r\n"
            "DefDataPref.6=186a0\r\n"
            "\r\n");

  // A new store has none of these values in memory, so what it returns must come from the file.
  KvConfigCenter later;
  void* h = nullptr;
  ASSERT_EQ(later.openSection(h, L"KvMaterialList", L"KvConfigListaMat"), KvConfig::eOk);
  KvConfigDataFiler reader;
  reader.setCfgData(h, &later);
  Settings read;
  read.in(&reader);
  EXPECT_EQ(read.count, 12);
  EXPECT_STREQ(read.name, L"Peça €");
  EXPECT_EQ(read.ratio, -1.25);
  EXPECT_EQ(read.offset, 100000);
}

}  // namespace
