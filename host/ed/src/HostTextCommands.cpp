// TEXT (one line in the current text style, placed by its start point or by a justification
// point) and LEADER (a leader with an MTEXT of the typed lines, or with no annotation).
#include <cmath>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "ed/SystemVariables.h"
#include "ed/Prompts.h"
#include "ed/src/HostCommandTable.h"
#include "ed/src/HostDrafting.h"
#include "ed/src/HostInput.h"
#include "win/Crt.h"

namespace kved::host {

namespace {

struct Justification {
  const ACHAR* keyword;
  AcDb::TextHorzMode horizontal;
  AcDb::TextVertMode vertical;
  const ACHAR* prompt;
};

// Align and Fit have no row, as they need more than one point; their absence is what makes TEXT
// refuse them. Middle and MC share a prompt but set different modes: kTextMid on the baseline
// against kTextCenter with kTextVertMid.
constexpr Justification kJustifications[] = {
    {L"Center", AcDb::kTextCenter, AcDb::kTextBase, L"\nSpecify center point of text: "},
    {L"Middle", AcDb::kTextMid, AcDb::kTextBase, L"\nSpecify middle point of text: "},
    {L"Right", AcDb::kTextRight, AcDb::kTextBase, L"\nSpecify right endpoint of text baseline: "},
    {L"TL", AcDb::kTextLeft, AcDb::kTextTop, L"\nSpecify top-left point of text: "},
    {L"TC", AcDb::kTextCenter, AcDb::kTextTop, L"\nSpecify top-center point of text: "},
    {L"TR", AcDb::kTextRight, AcDb::kTextTop, L"\nSpecify top-right point of text: "},
    {L"ML", AcDb::kTextLeft, AcDb::kTextVertMid, L"\nSpecify middle-left point of text: "},
    {L"MC", AcDb::kTextCenter, AcDb::kTextVertMid, L"\nSpecify middle point of text: "},
    {L"MR", AcDb::kTextRight, AcDb::kTextVertMid, L"\nSpecify middle-right point of text: "},
    {L"BL", AcDb::kTextLeft, AcDb::kTextBottom, L"\nSpecify bottom-left point of text: "},
    {L"BC", AcDb::kTextCenter, AcDb::kTextBottom, L"\nSpecify bottom-center point of text: "},
    {L"BR", AcDb::kTextRight, AcDb::kTextBottom, L"\nSpecify bottom-right point of text: "},
};

// Serves the first prompt as well as the one after Justify, so TL can be typed at once without
// Justify before it.
constexpr const ACHAR* kJustifyKeywords =
    L"Align Fit Center Middle Right TL TC TR ML MC MR BL BC BR";

// The comparison is exact, so the keyword must arrive spelled as in the list above, not as the
// user may have shortened it.
const Justification* justificationOf(const std::wstring& keyword) {
  for (const Justification& j : kJustifications)
    if (keyword == j.keyword) return &j;
  return nullptr;
}

// The fixed height of the current text style (0 when the style asks for one).
double styleHeight(AcDbDatabase* db, std::wstring& name) {
  // When the style cannot be opened the height is 0, which makes TEXT ask for one, and name keeps
  // what the caller put in it.
  AcDbTextStyleTableRecord* style = nullptr;
  if (acdbOpenObject(style, db->textstyle(), AcDb::kForRead) != Acad::eOk) return 0.0;
  const double height = style->textSize();
  // n points into the record, so the name is copied before the record is closed.
  const ACHAR* n = nullptr;
  if (style->getName(n) == Acad::eOk && n) name = n;
  style->close();
  return height;
}

}  // namespace

void textCommand() {
  AcDbDatabase* db = drawing();
  std::wstring styleName = stringVariable(L"TEXTSTYLE");
  const double fixed = styleHeight(db, styleName);
  const double size = realVariable(L"TEXTSIZE", 2.5);
  say(L"Current text style:  \"" + styleName + L"\"  Text height:  " +
      kvwin::formatW(L"%.4f", fixed > 0 ? fixed : size) + L"  Annotative:  No");
  std::wstring kw;
  AcGePoint3d point;
  const Justification* justification = nullptr;
  Got got =
      askPoint(L"\nSpecify start point of text or [Justify/Style]: ", nullptr,
               (std::wstring(L"Justify Style ") + kJustifyKeywords).c_str(), point, kw, RSG_NONULL);
  // got stays Keyword after this second prompt, so its answer falls into the same lookup as a
  // justification typed at the first one.
  if (got == Got::Keyword && kw == L"Justify") {
    askKeyword(L"\nEnter an option [Align/Fit/Center/Middle/Right/TL/TC/TR/ML/MC/MR/BL/BC/BR]: ",
               kJustifyKeywords, kw, RSG_NONULL);
  }
  if (got == Got::Keyword) {
    // Style, Align and Fit are accepted by the prompts but find no row, so they end in the refusal
    // below.
    justification = justificationOf(kw);
    if (!justification) {
      say(L"The host places texts by a start or justification point only.");
      throw HostRefused{};
    }
    askPoint(justification->prompt, nullptr, nullptr, point, kw, RSG_NONULL);
  }
  double height = fixed;
  // A style with a fixed height skips the prompt and leaves TEXTSIZE alone. Otherwise the height
  // used is stored as the next default: with TEXTSIZE at 2.5, an answer of 5 makes the next prompt
  // offer 5.0000.
  if (fixed <= 0) {
    height = size;
    if (askDistance((L"\nSpecify height <" + kvwin::formatW(L"%.4f", size) + L">: ").c_str(),
                    &point, nullptr, height, kw, RSG_NOZERO | RSG_NONEG) == Got::Enter)
      height = size;
    setHostVariable(L"TEXTSIZE", height);
  }
  double rotation = 0.0;
  if (askAngle(L"\nSpecify rotation angle of text <0>: ", &point, nullptr, rotation, kw) ==
      Got::Enter)
    rotation = 0.0;
  const std::wstring text = askText(L"\nEnter text: ");
  // No entity has been created yet, but a height given above stays in TEXTSIZE.
  if (text.empty()) return;

  // The rotation is taken from the UCS X axis; the text keeps it in its own plane.
  const AcGeVector3d normal = toWorld(AcGeVector3d::kZAxis).normal();
  // The typed angle becomes a direction in the UCS, then in the world, then in the text's own
  // plane, where atan2 reads it back. In a UCS turned 30 degrees about Z, a typed 15 is stored as
  // 45.
  const AcGeVector3d dir = AcGeMatrix3d::worldToPlane(normal) *
                           toWorld(AcGeVector3d(std::cos(rotation), std::sin(rotation), 0));
  auto* ent = new AcDbText(toWorld(point), text.c_str(), AcDbObjectId::kNull, height,
                           std::atan2(dir.y, dir.x));
  ent->setNormal(normal);
  // Justified text is placed by its alignment point, so the modes and that point are set before
  // adjustAlignment works out the position from them. The database is passed in because the text
  // does not belong to one yet.
  if (justification) {
    ent->setHorizontalMode(justification->horizontal);
    ent->setVerticalMode(justification->vertical);
    ent->setAlignmentPoint(toWorld(point));
    ent->adjustAlignment(db);
  }
  appendToCurrentSpace(ent);
}

// LEADER: the points until Enter, then the annotation's lines until Enter; Enter at the first
// line gives the options, of which None leaves the leader without annotation.
void leaderCommand() {
  AcDbDatabase* db = drawing();
  std::wstring kw;
  AcGePoint3d first;
  askPoint(L"\nSpecify leader start point: ", nullptr, nullptr, first, kw, RSG_NONULL);
  std::vector<AcGePoint3d> points{first};
  for (;;) {
    AcGePoint3d p;
    // With fewer than two points there is no segment to draw, so the prompt then offers no
    // keywords and does not accept Enter.
    const bool enough = points.size() >= 2;
    Got got = askPoint(enough ? L"\nSpecify next point or [Annotation/Format/Undo] <Annotation>: "
                              : L"\nSpecify next point: ",
                       &points.back(), enough ? L"Annotation Format Undo" : nullptr, p, kw,
                       enough ? 0 : RSG_NONULL);
    if (got == Got::Enter || (got == Got::Keyword && kw == L"Annotation")) break;
    if (got == Got::Keyword && kw == L"Undo") {
      // The start point always stays. Going back to it alone also brings back the prompt without
      // keywords.
      if (points.size() > 1) points.pop_back();
      continue;
    }
    // Only Format is left by now, as Annotation and Undo were dealt with above.
    if (got == Got::Keyword) {
      say(L"The host draws leaders in their standard format only.");
      throw HostRefused{};
    }
    // A point equal to the last one is dropped, so the leader gets no segment of zero length.
    if (!p.isEqualTo(points.back())) points.push_back(p);
  }
  std::wstring text = askText(L"\nEnter first line of annotation text or <options>: ");
  bool annotated = !text.empty();
  if (annotated) {
    for (;;) {
      const std::wstring line = askText(L"\nEnter next line of annotation text: ");
      if (line.empty()) break;
      // \P is the paragraph break of MTEXT contents: the lines "A" and "B" are joined as "A\PB".
      text += L"\\P" + line;
    }
  } else {
    const Got got =
        askKeyword(L"\nEnter an annotation option [Tolerance/Copy/Block/None/Mtext] <Mtext>: ",
                   L"Tolerance Copy Block None Mtext", kw);
    // Enter stands for Mtext here and is refused like the other options; only None goes on.
    // Nothing has been added to the drawing at this point.
    if (got != Got::Keyword || kw != L"None") {
      say(L"The host gives leaders a typed text or no annotation.");
      throw HostRefused{};
    }
  }
  appendLeader(db, points, annotated ? &text : nullptr);
}

// Takes its points in the UCS and turns them into world points itself. A null note gives a leader
// without annotation.
void appendLeader(AcDbDatabase* db, const std::vector<AcGePoint3d>& points,
                  const std::wstring* note) {
  auto* leader = new AcDbLeader();
  for (const AcGePoint3d& p : points) leader->appendVertex(toWorld(p));
  // The leader is handed over here and is reached again only through its id.
  const AcDbObjectId leaderId = appendToCurrentSpace(leader);
  if (!note) return;
  auto* text = new AcDbMText();
  text->setLocation(toWorld(points.back()));
  // The note takes the dimension text height at the overall dimension scale: 2.5 with a scale of
  // 10 gives 25.
  text->setTextHeight(db->dimtxt() * db->dimscale());
  text->setContents(note->c_str());
  const AcDbObjectId noteId = appendToCurrentSpace(text);
  // The link needs the note's id, so the leader is reopened once both are in the drawing. If it
  // cannot be reopened, both stay there without being linked.
  if (acdbOpenObject(leader, leaderId, AcDb::kForWrite) == Acad::eOk) {
    leader->attachAnnotation(noteId);
    leader->close();
  }
}

}  // namespace kved::host
