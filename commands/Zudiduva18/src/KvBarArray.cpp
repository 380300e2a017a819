// Array that keeps a bar and its family together: each bar is copied piece by piece with
// two-item arrays, so that every copy is caught as the last entity and its family re-pointed.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "KvSelectionSets.h"
#include "KvBarCommands.h"
#include "Zudiduva18/KvBarraHelpers.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"

using namespace kvsets;

namespace {

constexpr double kTurn = 6.28318530717958647692;
// A handle is up to 16 hexadecimal digits, plus the terminator.
constexpr int kHandleSize = 17;

bool g_polar = false;  // the array type chosen last

using Send = std::function<void(const ads_name)>;

// Sends the command for the entity and answers the entity it made (false when none).
bool made(const Send& send, const ads_name e, ads_name copy) {
  // The last entity is compared before and after, since a command that made nothing leaves the old
  // one in place. Only one copy can be caught this way, so a send used here must make a single
  // entity.
  ads_name before;
  const bool had = acdbEntLast(before) == RTNORM;
  send(e);
  if (acdbEntLast(copy) != RTNORM) return false;
  return !had || before[0] != copy[0] || before[1] != copy[1];
}

void copyFamily(ads_name ss, const Send& send, const wchar_t* h, const wchar_t* old,
                void (*repoint)(ads_name, const wchar_t*)) {
  for (const Name& n : takeNames(ss)) {
    ads_name e = {n.first, n.second}, copy;
    if (!made(send, e, copy)) continue;
    repoint(copy, h);
    // Data of holes and axes is filed under the old bar's handle as the application name. It is
    // removed once the copy has been re-pointed, or the copy would carry both bars.
    if (old) RemoveXDataApp(old, copy);
  }
}

// A copy of the line bar with its family, each piece made by send; false when no bar was made.
bool copyBar(const ads_name bar, const Send& send, ads_name copy) {
  wchar_t old[kHandleSize] = L"", h[kHandleSize] = L"";
  ads_name b = {bar[0], bar[1]};
  if (!GetBarraHandle(b, old)) return false;
  ads_name lines = {0, 0};
  // The outline is selected before anything is copied: copies made by ARRAY keep the old bar's
  // data until they are re-pointed, so a later selection could pick them up as well.
  SelLinhasBarra(old, lines);
  if (!made(send, bar, copy) || !GetBarraHandle(copy, h)) {
    takeNames(lines);
    return false;
  }
  copyFamily(lines, send, h, nullptr, &RepointLinhaBarra);
  // Closing lines are not arrayed but made from the two handles, once the copied outline lines
  // have been given h.
  CopiaFechaBarra(h, old);
  ads_name holes = {0, 0};
  // Axes are looked for only when the bar has holes.
  if (SelFurosBarra(old, holes)) {
    copyFamily(holes, send, h, old, &RepointFuroBarra);
    ads_name axes = {0, 0};
    SelEixoFuros(old, axes);
    copyFamily(axes, send, h, old, &RepointEixoFuros);
  } else {
    takeNames(holes);
  }
  return true;
}

// A two-item rectangular array: the copy one column (or one row) away.
Send pairAt(bool row, double d) {
  // row and d are captured by value because the function is used after this call has returned.
  // With a single row or column ARRAY takes one distance, so one real is enough.
  return [row, d](const ads_name e) {
    acedCommand(RTSTR, L"_.ARRAY", RTENAME, e, RTSTR, L"", RTSTR, L"R", RTSHORT, row ? 2 : 1,
                RTSHORT, row ? 1 : 2, RTREAL, d, 0);
  };
}

void columnsOf(const ads_name bar, int columns, double dx) {
  // Each copy is made from the same bar at its full offset, not from the previous copy: 3 columns
  // at dx = 100 give copies at 100 and 200.
  for (int k = 1; k < columns; ++k) {
    ads_name copy;
    copyBar(bar, pairAt(false, k * dx), copy);
  }
}

void arrayBarsRect(ads_name ss, int rows, int columns, double dy, double dx, const Send& plain) {
  for (const Name& n : GatheredBars(ss)) {
    ads_name bar = {n.first, n.second};
    // A member goes through one whole ARRAY; only line bars need the copy piece by piece.
    if (IsMemberEntity(bar)) {
      plain(bar);
      continue;
    }
    ads_name previous = {bar[0], bar[1]};
    // Each new row is copied from the first bar, and then the row before it gets its columns. With
    // 3 rows, row 1 is made and row 0 filled, row 2 is made and row 1 filled, and row 2 is filled
    // after the loop.
    for (int k = 1; k < rows; ++k) {
      ads_name row;
      const bool ok = copyBar(bar, pairAt(true, k * dy), row);
      columnsOf(previous, columns, dx);
      if (!ok) break;
      previous[0] = row[0], previous[1] = row[1];
    }
    columnsOf(previous, columns, dx);
  }
}

int askCount(const wchar_t* prompt, int& n) {
  for (;;) {
    // acedInitGet applies to the next input only, so it is repeated on each pass.
    acedInitGet(128, nullptr);
    const int rc = acedGetInt(prompt, &n);
    if (rc == RTCAN) return RTCAN;
    if (rc == RTNONE) {
      n = 1;
      return RTNORM;
    }
    // The upper limit is the largest value of the RTSHORT that carries the count to ARRAY.
    if (rc == RTNORM && n >= 1 && n <= 32767) return RTNORM;
    acutPrintf(L"\nRequires an integer between 1 and 32767.");
  }
}

void rectangular(ads_name ss) {
  int rows = 1, columns = 1;
  if (askCount(L"\nNumber of rows (---) <1>:", rows) != RTNORM) return;
  if (askCount(L"\nNumber of columns (|||) <1>:", columns) != RTNORM) return;
  if (rows == 1 && columns == 1) {
    acutPrintf(L"\nOne-element array, nothing to do.");
    return;
  }
  double dy = 0, dx = 0;
  bool cell = false;
  while (rows > 1) {
    ads_point p, q;
    acedInitGet(175, nullptr);
    const int rc = acedGetPoint(nullptr, L"\nUnit cell or distance between rows (---):", p);
    if (rc == RTCAN) return;
    if (rc == RTNORM) {
      acedInitGet(142, nullptr);
      if (acedGetCorner(p, L"Other corner:", q) == RTNORM) {
        // Rows step along y and columns along x, each signed, as a unit cell is read.
        dy = q[1] - p[1];
        dx = q[0] - p[0];
        cell = true;
        break;
      }
    } else if (rc == RTKWORD) {
      wchar_t text[132] = L"";
      // A typed distance arrives as free text and is converted here; text that does not read as a
      // number brings the question back. It sets only dy, so the column distance is still asked
      // for below.
      acedGetInput(text, 132);
      if (acdbDisToF(text, 2, &dy) == RTNORM) break;
    }
    acutPrintf(L"\nRequires number or two 2D corner points.");
  }
  if (columns > 1 && !cell) {
    acedInitGet(142, nullptr);
    if (acedGetDist(nullptr, L"\nDistance between columns (|||):", &dx) != RTNORM) return;
  }
  const Send plain = [&](const ads_name e) {
    // ARRAY asks for the row distance only with several rows and for the column distance only with
    // several columns, so the values sent must match its prompts.
    if (rows == 1)
      acedCommand(RTSTR, L"_.ARRAY", RTENAME, e, RTSTR, L"", RTSTR, L"R", RTSHORT, rows, RTSHORT,
                  columns, RTREAL, dx, 0);
    else if (columns == 1)
      acedCommand(RTSTR, L"_.ARRAY", RTENAME, e, RTSTR, L"", RTSTR, L"R", RTSHORT, rows, RTSHORT,
                  columns, RTREAL, dy, 0);
    else
      acedCommand(RTSTR, L"_.ARRAY", RTENAME, e, RTSTR, L"", RTSTR, L"R", RTSHORT, rows, RTSHORT,
                  columns, RTREAL, dy, RTREAL, dx, 0);
  };
  for (const Name& n : namesOf(ss)) {
    ads_name e = {n.first, n.second};
    // Bars and their family pieces are left to arrayBarsRect; copied here as well, they would
    // appear twice and the extra pieces would keep the old bar's data.
    if (!IsBarRelatedEntity(e)) plain(e);
  }
  arrayBarsRect(ss, rows, columns, dy, dx, plain);
}

void polar(ads_name ss) {
  ads_point centre, base = {0, 0, 0};
  bool hasBase = false;
  acedInitGet(142, L"Base,_ B, BASE");
  int rc = acedGetPoint(nullptr, L"\nBase/<Specify center point of array>:", centre);
  if (rc == RTKWORD) {
    wchar_t kw[64] = L"";
    acedGetInput(kw, 64);
    if (kw[0] && kw[0] != L'B' && kw[0] != L'b') return;
    acedInitGet(142, nullptr);
    if (acedGetPoint(nullptr, L"\nSpecify base point of objects:", base) != RTNORM) return;
    acedInitGet(142, nullptr);
    if (acedGetPoint(nullptr, L"\nSpecify center point of array:", centre) != RTNORM) return;
    hasBase = true;
  } else if (rc != RTNORM) {
    return;
  }
  int items = 1;
  acedInitGet(142, nullptr);
  rc = acedGetInt(L"\nNumber of items:", &items);
  if (rc == RTCAN) return;
  if (rc == RTNONE) items = 1;
  double fill = kTurn;
  // A typed full turn reads as 0 and must be taken, to be written back as 360.
  acedInitGet(142 & ~RSG_NOZERO, nullptr);
  rc = acedGetAngle(centre, L"\nAngle to fill (+=ccw, -=cw) <360>:", &fill);
  if (rc == RTCAN) return;
  if (rc == RTNONE) fill = kTurn;
  if (items <= 1) {
    double between = 0;
    acedInitGet(142, nullptr);
    if (acedGetAngle(centre, L" Angle between items:", &between) == RTCAN) return;
    acutPrintf(L"\nOne-element array, nothing to do.");
    return;
  }
  const wchar_t* rotate = L"Y";
  for (;;) {
    acedInitGet(142, L"Yes No,_ Y N, YES NO");
    wchar_t kw[64] = L"";
    rc = acedGetKword(L"\nRotate objects as they are copied? <Y>", kw, 64);
    if (rc == RTCAN) return;
    if (rc == RTNONE || kw[0] == L'\0' || kw[0] == L'Y' || kw[0] == L'y') break;
    if (kw[0] == L'N' || kw[0] == L'n') {
      rotate = L"N";
      break;
    }
    acutPrintf(L"\nYes or No please.");
  }
  wchar_t text[64] = L"";
  acdbAngToS(fill, -1, -1, text, 64);
  double read = 0;
  const bool full = acdbAngToF(text, -1, &read) == RTNORM && std::fabs(read) < 1e-9;
  const std::wstring fillText = full ? L"360" : text;
  const auto send = [&](const ads_name e, const ads_point from, int count,
                        const std::wstring& angle) {
    if (hasBase)
      acedCommand(RTSTR, L"_.ARRAY", RTENAME, e, RTSTR, L"", RTSTR, L"P", RTSTR, L"B", RTPOINT,
                  from, RTPOINT, centre, RTSHORT, count, RTSTR, angle.c_str(), RTSTR, rotate, 0);
    else
      acedCommand(RTSTR, L"_.ARRAY", RTENAME, e, RTSTR, L"", RTSTR, L"P", RTPOINT, centre, RTSHORT,
                  count, RTSTR, angle.c_str(), RTSTR, rotate, 0);
  };
  for (const Name& n : namesOf(ss)) {
    ads_name e = {n.first, n.second};
    if (!IsBarRelatedEntity(e)) send(e, base, items, fillText);
  }
  // A full circle has as many gaps as items, while a partial one has one fewer because both ends
  // are filled: 4 items are 90 degrees apart on a full turn and 30 on a fill of 90. items is at
  // least 2 here.
  const double step = full ? kTurn / items : fill / (items - 1);
  wchar_t stepText[64] = L"";
  // Eight decimals are asked for because each copy starts from the one before, so rounding of the
  // step adds up.
  acdbAngToS(step, -1, 8, stepText, 64);
  const std::wstring a = stepText;
  const double c = std::cos(step), s = std::sin(step);
  for (const Name& n : GatheredBars(ss)) {
    ads_name source = {n.first, n.second};
    if (IsMemberEntity(source)) {
      send(source, base, items, fillText);
      continue;
    }
    // Each copy is a two-item array of the one before, one step on. A base point given for
    // the objects goes round with them, or copies made without turning would drift from where
    // the platform puts the other items.
    ads_point from = {base[0], base[1], base[2]};
    for (int k = 1; k < items; ++k) {
      ads_name copy;
      // Without this copy the next step has no source, so the chain ends.
      if (!copyBar(
              source, [&](const ads_name e) { send(e, from, 2, a); }, copy))
        break;
      source[0] = copy[0], source[1] = copy[1];
      // Turns the base point one step about the centre, ready for the next copy: centre (0, 0),
      // base (10, 0) and a step of 90 degrees give (0, 10).
      const double x = from[0] - centre[0], y = from[1] - centre[1];
      from[0] = centre[0] + c * x - s * y;
      from[1] = centre[1] + s * x + c * y;
    }
  }
}

}  // namespace

void KvArray() {
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return;
  for (;;) {
    acedInitGet(143, L"Rectangular Polar,_ R P, RECTANGULAR POLAR");
    wchar_t kw[64] = L"";
    const int rc = acedGetKword(g_polar ? L"\nRectangular or Polar array (R/<P>):"
                                        : L"\nRectangular or Polar array (<R>/P):",
                                kw, 64);
    if (rc == RTCAN) {
      acedSSFree(ss);
      return;
    }
    // Enter keeps the type chosen last; an answer that begins with neither letter is asked again.
    if (rc == RTNONE || kw[0] == L'\0') break;
    if (kw[0] == L'P' || kw[0] == L'p') {
      g_polar = true;
      break;
    }
    if (kw[0] == L'R' || kw[0] == L'r') {
      g_polar = false;
      break;
    }
  }
  if (g_polar)
    polar(ss);
  else
    rectangular(ss);
  // polar and rectangular can return early without freeing the selection, so it is freed here for
  // both.
  acedSSFree(ss);
}
