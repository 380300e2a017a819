#pragma once
// Entity picks and selection sets, answered by the scripted user: picks go through the
// recorded drawing, so a pick answers the graphics marker of the primitive under it.
// Points given and answered are in the current UCS; the descriptions of acedSSNameX are in
// the world.
#include <cstddef>
#include <string>

#include "core/core.h"
#include "db/AcDbObjectIdArray.h"
#include "ed/EdExport.h"

// One entity by a pick: RTNORM with the entity and the picked point; RTKWORD for a keyword
// of acedInitGet (read it with acedGetInput); RTCAN for Esc; RTERROR with ERRNO 7 when the
// pick found nothing, 52 for Enter. A null prompt is "\nSelect object: ". An answer by
// handle or {last} gives a point on the entity's drawing.
KVED_API int acedEntSel(const ACHAR* str, ads_name entres, ads_point ptres);
// The same, reaching into block references: the innermost entity picked, the transform from
// its block to the world, and the references from the innermost out (a list of RTENAME, null
// when the entity is not nested). pickflag non-zero takes ptres as the pick without asking.
// acedNEntSelP gives the transform as a matrix (translation in the last column), acedNEntSel
// as four points: the X, Y and Z axes and the origin.
KVED_API int acedNEntSelP(const ACHAR* str, ads_name entres, ads_point ptres, int pickflag,
                          ads_matrix xformres, resbuf** refstkres);
KVED_API int acedNEntSel(const ACHAR* str, ads_name entres, ads_point ptres, ads_point xformres[4],
                         resbuf** refstkres);

// A new selection set.
//   null or ""  the user selects ("Select objects:"); with pt1 a single pick at that point
//   "W" "C"     window and crossing window of pt1 and pt2 (points)
//   "F"         fence through the points of the list pt1 (RTPOINT / RT3DPOINT)
//   "X"         the whole drawing, every layer, both spaces (with the filter)
//   "A"         all of the current space on layers not frozen
//   "L" "P" "I" the last entity, the previous set, the pick-first set
//   ":E"        every entity within the aperture (at pt1 when given)
//   ":S"        one selection by the user ends it
//   ":$"        pt1 holds two prompts (select, remove)
//   ":K"        keywords in pt2 (in pt1 without ":$"): a keyword typed ends with RTKWORD
// Modes may have a "_" in front and the ":" modes combine (":K:$", ":S:E"). The filter is a
// list of DXF groups that must all match, with -4 "<OR" ... "OR>", "<AND", "<NOT", "<XOR"
// and relational operators; texts take wildcards (* ? # @ . ~ [] , `); -3 with 1001 groups
// needs every named application's xdata. RTNORM with a set the caller frees (acedSSFree);
// RTERROR when nothing is selected or for a bad call; RTCAN for Esc; RTKWORD.
KVED_API int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter,
                       ads_name ss);
KVED_API int acedSSFree(const ads_name sname);
KVED_API int acedSSLength(const ads_name sname, Adesk::Int32* len);
KVED_API int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres);
// How entity i (or every entity, for -1) was selected, as a list the caller frees with
// acutRelRb. Each entity's entry: RTLB, method (RTSHORT: 0 none, 1 pick, 2 window,
// 3 crossing, 4 fence), RTENAME, graphics marker (RTSHORT), then for a pick
// (RTLB, 0 (RTSHORT, an infinite line), base point, direction (RT3DPOINT), RTLE), for a
// window, crossing or fence the id of its polygon (RTSHORT, negative) and for a fence the
// point where it crosses (as a pick's), RTLE. The polygons follow the entity entries: RTLB,
// id, then each corner as (RTLB, 0, point, RTLE), RTLE. Entries in selection order.
KVED_API int acedSSNameX(resbuf** rbpp, const ads_name ss, Adesk::Int32 i, unsigned int flags = 0);
// Adds the entity to the set; a null set makes a new one (result), a null entity an empty
// new set.
KVED_API int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result);
KVED_API int acedSSDel(const ads_name ename, const ads_name ss);
// RTNORM when the entity is in the set, RTERROR otherwise.
KVED_API int acedSSMemb(const ads_name ename, const ads_name ss);
// The pick-first set (highlighted, as gripped objects are); null clears it.
KVED_API int acedSSSetFirst(const ads_name pset, const ads_name unused);
// New sets of what is gripped and of the pick-first set (RTPICKS, null when empty); the
// caller frees the lists and the sets.
KVED_API int acedSSGetFirst(resbuf** gset, resbuf** pset);

namespace kved {

// What a host command (or a module) asks when the user selects objects.
struct SelectOptions {
  const ACHAR* selectPrompt = nullptr;  // null: "\nSelect objects: "
  const ACHAR* removePrompt = nullptr;  // null: "\nRemove objects: "
  const ACHAR* keywords = nullptr;      // keywords that end the selection with RTKWORD
  bool single = false;                  // one selection ends it
  bool everythingInAperture = false;    // a pick takes every entity within the aperture
  bool usePickFirst = false;            // a pick-first set answers at once
  const resbuf* filter = nullptr;
};

// The scripted user selects: points and {pick P} pick, {handle H}, {last} and {set N} add
// entities, {select ...} and the typed options (W, C, F, ALL, L, P, R, A) select by window,
// crossing, fence, all, last, previous, remove and add; Enter ends. Each step tells what it
// found, as the platform does. RTNORM with a new set of the selected entities (the
// previous set afterwards), RTERROR when nothing was selected, RTCAN, RTKWORD.
KVED_API int selectObjects(const SelectOptions& options, ads_name ss);
// The same for host commands: the ids in selection order.
KVED_API int selectObjects(const SelectOptions& options, AcDbObjectIdArray& ids);

// Host side: the members of a set; false for a name that is not a live set.
KVED_API bool selectionSetIds(const ads_name ss, AcDbObjectIdArray& ids);
// A new set of these entities (method none); RTNORM.
KVED_API int newSelectionSet(const AcDbObjectIdArray& ids, ads_name ss);
// The number of a live set, for the {set N} answer; 0 for a name that is not one.
KVED_API Adesk::Int32 selectionSetNumber(const ads_name ss);
// The previous selection ("P").
KVED_API AcDbObjectIdArray previousSelection();
KVED_API void setPreviousSelection(const AcDbObjectIdArray& ids);
// The pick-first set's entities (empty when none).
KVED_API AcDbObjectIdArray pickFirstSelection();
// The pick aperture in drawing units: PICKBOX pixels of a view VIEWSIZE high on a screen
// SCREENSIZE pixels high.
KVED_API double pickAperture();
// Sets alive now (a module that forgets acedSSFree shows here).
KVED_API std::size_t liveSelectionSets();
// Frees every set (a new session).
KVED_API void freeAllSelectionSets();

// Texts against a wildcard pattern as the platform's filters match them (case-blind):
// * any run, ? one character, # a digit, @ a letter, . a non-alphanumeric, ~ negates the
// rest, [...] / [~...] a class, , separates alternatives, ` quotes the next character.
KVED_API bool wildcardMatch(const std::wstring& text, const std::wstring& pattern);

}  // namespace kved

// RTNORM when the text matches the pattern, RTERROR otherwise.
KVED_API int acutWcMatch(const ACHAR* string, const ACHAR* pattern);
