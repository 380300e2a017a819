/*
 * Plays a script of commands against a drawing without a screen and turns the outcome into an exit
 * status. kvhostMain parses the arguments and hands them to a Session, whose run sets the
 * environment, registers the host's own file commands, opens an empty drawing, loads the modules,
 * feeds the script to the command line and then writes the requested files. The file commands and
 * the command-line options share the same helpers, so a drawing is saved, exported or pictured the
 * same way from both. Those helpers work on the current document and report through the
 * transcript.
 */
#include "app/Session.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "app/Program.h"
#include "db/AcDbDatabase.h"
#include "dxf/DxfExchange.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Prompts.h"
#include "ed/Transcript.h"
#include "ed/CommandLine.h"
#include "ed/Coordinates.h"
#include "ed/DialogStack.h"
#include "ed/SystemVariables.h"
#include "giscene/GiScene.h"
#include "lisp/ArxLoad.h"
#include "rx/rx.h"
#include "win/Codepage.h"
#include "win/Environment.h"
#include "win/Paths.h"
#include "win/Registry.h"
#include "win/TextFiles.h"

namespace kvapp {
namespace {

// Goes past stdio in a single write, so the message appears at once even while transcript text is
// still buffered for standard output.
void tellError(const std::string& text) {
  std::string line = "kvhost: " + text + "\n";
  ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
  (void)ignored;
}

// Normalising is purely textual: "a/../b" becomes "b" without looking at the disk. When the
// current directory cannot be found, the folder comes back as typed.
std::string absolute(const std::string& dir) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(dir, ec);
  return ec ? dir : p.lexically_normal().string();
}

bool setVariable(const wchar_t* name, const std::string& value) {
  return _wputenv_s(name, kvwin::fromUtf8(value).c_str()) == 0;
}

std::optional<std::string> readAll(const std::string& script) {
  // Only the exact name "-" means standard input, which is read to its end before anything runs,
  // so a script cannot be typed interactively against the prompts.
  if (script != "-") return kvwin::readFileBytes(script);
  std::string bytes;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    // A read error drops what was already read and is told to the caller like an unreadable file,
    // rather than running half a script.
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
}

// Scripts come from Windows tools (1252) or from this tree (UTF-8); ASCII is both.
std::vector<std::wstring> splitLines(const std::string& bytes) {
  // The test covers the whole text, so a single invalid sequence makes every line be read as 1252.
  std::wstring text = kvwin::isValidUtf8(bytes) ? kvwin::fromUtf8(bytes) : kvwin::fromCp1252(bytes);
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  // A final newline adds no extra line: "LINE\n" gives one line, while "LINE\n\n" gives "LINE" and
  // an empty one, which counts as an input of its own.
  while (start < text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    // Takes off the carriage return of a Windows line ending; left on, it would become part of the
    // command name or answer.
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Blanks before the semicolon are allowed. An empty or blank line is not a comment, because it has
// to reach the prompts as a bare Enter.
bool isComment(const std::wstring& line) {
  std::size_t first = line.find_first_not_of(L" \t");
  return first != std::wstring::npos && line[first] == L';';
}

// The drawing file commands of the host: SAVE, SAVEAS and OPEN, in the host's own drawing
// file format.
std::wstring drawingFileName(std::wstring name) {
  // A dot counts as an extension only after the last separator. In "C:\a.b\plan" the dot is at 4
  // and the separator at 6, so the dot belongs to the folder and the extension is added;
  // "plan.old" stays as it is.
  std::size_t slash = name.find_last_of(L"\\/");
  std::size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
    name += kvdb::kDrawingFileExtension;
  return name;
}

// False means the prompt was cancelled or failed and name is untouched. An empty answer is still
// true, so callers that need a name test for that themselves.
bool askFileName(const wchar_t* prompt, std::wstring& name) {
  wchar_t buf[1024];
  // The 1 lets the answer hold blanks, so that only Enter ends it and a path with spaces arrives
  // whole.
  int rc = acedGetString(1, prompt, buf, 1024);
  if (rc != RTNORM) return false;
  name = buf;
  return true;
}

// Shared by the SAVE commands and the --save option. The extension is added here, so callers pass
// the name as typed.
bool saveTo(AcApDocument* doc, const std::wstring& typed) {
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  if (!db) {
    acutPrintf(L"\nNo drawing to save.");
    return false;
  }
  std::wstring name = drawingFileName(typed);
  // The database tells the editor's reactors of the save.
  if (db->saveAs(name.c_str()) != Acad::eOk) {
    // The document keeps its former name when the save fails, since setFileName is reached only
    // after a good one.
    acutPrintf(L"\nThe drawing could not be saved as %s: %s", name.c_str(), db->lastFileError());
    return false;
  }
  // The document takes the new name, so a later SAVE writes to the same file without asking.
  acDocManager->setFileName(doc, name.c_str());
  acutPrintf(L"\nDrawing saved as %s.", name.c_str());
  return true;
}

void saveAsCommand() {
  AcApDocument* doc = curDoc();
  std::wstring name;
  if (!askFileName(L"\nSave drawing as: ", name)) return;
  // Enter alone saves a titled drawing under the name it has; an untitled one has none to fall
  // back on, and the command ends without saving.
  if (name.empty()) {
    if (!doc || !doc->isTitled()) return;
    name = doc->fileName();
  }
  saveTo(doc, name);
}

// Asks for a name only when the drawing has none, so a script must give SAVE an answer line for an
// untitled drawing and none for a titled one.
void saveCommand() {
  AcApDocument* doc = curDoc();
  if (doc && doc->isTitled())
    saveTo(doc, doc->fileName());
  else
    saveAsCommand();
}

void openCommand() {
  std::wstring name;
  if (!askFileName(L"\nDrawing to open: ", name) || name.empty()) return;
  name = drawingFileName(name);
  // The reactor's argument is a writable buffer, so it gets a copy; name, which is used for the
  // reading and the messages, cannot be altered through it.
  std::wstring beginName = name;
  acedEditor->notify([&](AcEditorReactor* r) { r->beginDwgOpen(beginName.data()); });
  // Made without the default contents, because readDwgFile fills the database from the file. Until
  // openDocument receives it this function owns it, hence the delete on failure.
  auto* db = new AcDbDatabase(false, false);
  if (db->readDwgFile(name.c_str()) != Acad::eOk) {
    acutPrintf(L"\nThe drawing %s could not be opened: %s", name.c_str(), db->lastFileError());
    delete db;
    return;
  }
  acedEditor->notify([&](AcEditorReactor* r) { r->endDwgOpen(name.c_str(), db); });
  // Records kept as they were saved are told before the drawing is taken up.
  if (*db->lastFileError()) acutPrintf(L"\n%s", db->lastFileError());
  // The new document is opened only after a successful read, so a file that cannot be read leaves
  // the current drawing in place.
  acDocManager->openDocument(db, name.c_str(), true);
  acutPrintf(L"\nDrawing %s opened.", name.c_str());
}

// DXF exchange: DXFOUT writes the drawing, DXFIN opens a DXF file as a new drawing.
std::wstring dxfFileName(std::wstring name) {
  // Same rule as drawingFileName, with .dxf as the extension for a name that has none of its own.
  std::size_t slash = name.find_last_of(L"\\/");
  std::size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) name += L".dxf";
  return name;
}

bool writeDxfOf(AcApDocument* doc, const std::wstring& typed, bool plain) {
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  if (!db) {
    acutPrintf(L"\nNo drawing to write.");
    return false;
  }
  const std::wstring name = dxfFileName(typed);
  kvdxf::DxfWriteOptions dxfOptions;
  // With plain set, custom entities are written as the simple entities they draw; this is the only
  // difference between --dxf and --dxf-plain.
  dxfOptions.explodeCustomEntities = plain;
  std::wstring error;
  if (kvdxf::writeDxfFile(db, name.c_str(), dxfOptions, &error) != Acad::eOk) {
    acutPrintf(L"\nThe DXF file %s could not be written: %s", name.c_str(), error.c_str());
    return false;
  }
  acutPrintf(L"\nDXF written to %s.", name.c_str());
  return true;
}

void dxfOutCommand() {
  std::wstring name;
  if (!curDoc() || !askFileName(L"\nDXF file: ", name) || name.empty()) return;
  writeDxfOf(curDoc(), name, false);
}

void dxfInCommand() {
  std::wstring name;
  if (!askFileName(L"\nDXF file to open: ", name) || name.empty()) return;
  name = dxfFileName(name);
  // Unlike OPEN, this starts from a database with the default contents, and the file is read into
  // it.
  auto* db = new AcDbDatabase(true, false);
  kvdxf::DxfReadReport report;
  if (kvdxf::readDxfFile(db, name.c_str(), &report) != Acad::eOk) {
    acutPrintf(L"\nThe DXF file %s could not be read: %s", name.c_str(), report.error.c_str());
    delete db;
    return;
  }
  // The repairs are listed even though the read succeeded, so the transcript shows where the
  // drawing differs from the file.
  for (const std::wstring& repair : report.repairs)
    acutPrintf(L"\nDXF repaired, %s", repair.c_str());
  acDocManager->openDocument(db, name.c_str(), true);
  acutPrintf(L"\nDXF %s opened.", name.c_str());
}

// The picture's options for the view the user is looking at: VIEWSIZE high about VIEWCTR,
// along VIEWDIR, as wide as the screen; or the whole drawing fitted in plan.
kvgi::PictureOptions pictureOptions(bool extents) {
  kvgi::PictureOptions options;
  options.width = 1600;
  options.height = 1200;
  options.showHeldHighlights = true;  // what the screen shows, highlights included
  // The whole drawing needs no window or direction, so the options' defaults serve, on a sheet of
  // 1600 by 1200.
  if (extents) return options;
  // These values stand unless SCREENSIZE supplies others. A 1280 by 720 screen gives a height of
  // 1600 * 720 / 1280 = 900; a screen under one pixel either way leaves the 1200.
  ads_point screen = {1280, 720, 0};
  kved::pointVariable(L"SCREENSIZE", screen);
  if (screen[0] >= 1 && screen[1] >= 1)
    options.height =
        std::clamp(static_cast<int>(std::lround(options.width * screen[1] / screen[0])), 1, 16384);
  const kved::ModelView view = kved::currentView();
  options.fitExtents = false;
  options.viewDirection = view.direction;
  // The window is measured in the plane of the view, so the centre is projected there before the
  // half sizes are added.
  const AcGePoint2d centre = kvgi::viewPlanePoint(view.center, view.direction);
  // The width follows the picture's proportions, which keeps the drawing undistorted: a view 90
  // high in a 1600 by 900 picture has half sizes of 45 and 45 * 1600 / 900 = 80.
  const double halfHeight = view.height / 2,
               halfWidth = halfHeight * options.width / options.height;
  options.windowMin.set(centre.x - halfWidth, centre.y - halfHeight);
  options.windowMax.set(centre.x + halfWidth, centre.y + halfHeight);
  return options;
}

// A picture of model space; the format comes from the extension (.png, .svg, .pdf).
bool writePictureOf(AcApDocument* doc, const std::wstring& name, bool extents) {
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  if (!db) {
    acutPrintf(L"\nNo drawing to picture.");
    return false;
  }
  // Found here only to refuse a wrong extension with a clear message; the writer is given the
  // name, not the format.
  kvgi::PictureFormat format;
  if (!kvgi::formatFromPath(name, format)) {
    acutPrintf(L"\nThe picture must be a .png, .svg or .pdf file: %s", name.c_str());
    return false;
  }
  if (kvgi::writeDatabasePicture(db, name, pictureOptions(extents)) != Acad::eOk) {
    acutPrintf(L"\nThe picture %s could not be written.", name.c_str());
    return false;
  }
  acutPrintf(L"\nPicture written to %s.", name.c_str());
  return true;
}

// A sheet of paper by its ISO name (A0 to A4, landscape) or as "<width>x<height>" in mm.
bool paperSize(const std::wstring& typed, double& width, double& height) {
  // Upper case lets "a3" match the table and leaves a single separator, X, to look for in a typed
  // size.
  const std::wstring name = kvwin::toUpper(typed);
  static const struct {
    const wchar_t* name;
    double w, h;
  } iso[] = {{L"A0", 1189, 841},
             {L"A1", 841, 594},
             {L"A2", 594, 420},
             {L"A3", 420, 297},
             {L"A4", 297, 210}};
  for (const auto& p : iso)
    if (name == p.name) {
      width = p.w;
      height = p.h;
      return true;
    }
  // "420x297" arrives as "420X297": the first number has to stop at the X and the second at the
  // end of the text, so "420x297mm" is refused. Both sides must lie from 10 to 5000 mm. On false,
  // width and height may already have been overwritten.
  wchar_t* end = nullptr;
  width = std::wcstod(name.c_str(), &end);
  if (end == name.c_str() || *end != L'X') return false;
  const wchar_t* second = end + 1;
  height = std::wcstod(second, &end);
  return end != second && *end == 0 && width >= 10 && height >= 10 && width <= 5000 &&
         height <= 5000;
}

// A plot of model space on a sheet of paper at a scale: the paper's size in model units is
// the scale times its millimetres, about a centre. The PDF's page is the paper, so that
// printed at 100 % it measures true; the PNG is its raster at 4 pixels a millimetre.
void paperPicture() {
  std::wstring typed;
  if (!askFileName(L"\nPaper (A0, A1, A2, A3, A4 or <width>x<height> mm) <A1>: ", typed)) return;
  // An empty answer keeps these values, the A1 sheet offered in the prompt.
  double paperW = 841, paperH = 594;
  if (!typed.empty() && !paperSize(typed, paperW, paperH)) {
    acutPrintf(L"\nNo such paper: %s", typed.c_str());
    return;
  }
  double scale = 0;
  if (acedGetReal(L"\nScale 1:", &scale) != RTNORM) return;
  // Written as a negated test so that a NaN is refused too; infinity passes the first test and is
  // caught by the second.
  if (!(scale > 0) || !std::isfinite(scale)) {
    acutPrintf(L"\nThe scale must be above 0.");
    return;
  }
  ads_point centre;
  if (acedGetPoint(nullptr, L"\nCentre of the sheet: ", centre) != RTNORM) return;
  std::wstring name;
  if (!askFileName(L"\nPicture file (.png, .svg, .pdf): ", name) || name.empty()) return;
  AcDbDatabase* db = curDoc() ? curDoc()->database() : nullptr;
  kvgi::PictureFormat format;
  if (!db || !kvgi::formatFromPath(name, format)) {
    acutPrintf(L"\nThe picture must be a .png, .svg or .pdf file: %s", name.c_str());
    return;
  }
  kvgi::PictureOptions options;
  options.showHeldHighlights = true;
  options.fitExtents = false;
  // Pixels per millimetre for the PNG, points of 1/72 inch for the others. An A4 sheet is 297 * 4
  // = 1188 pixels wide as PNG and 297 * 72 / 25.4, rounded to 842 points, as PDF.
  const double perMm = format == kvgi::PictureFormat::kPng ? 4.0 : 72.0 / 25.4;
  options.width = std::clamp(static_cast<int>(std::lround(paperW * perMm)), 1, 16384);
  options.height = std::clamp(static_cast<int>(std::lround(paperH * perMm)), 1, 16384);
  AcGeMatrix3d ucs;
  // The point is answered in the user's coordinate system while the window is in world
  // coordinates, so it is transformed first; if the system cannot be had, the point is taken as
  // world.
  AcGePoint3d world(centre[0], centre[1], centre[2]);
  if (acedGetCurrentUCS(ucs) == Acad::eOk) world.transformBy(ucs);
  // An A3 sheet at 1:50 covers 420 * 50 = 21000 units across, so the window runs 10500 to each
  // side of the centre.
  options.windowMin.set(world.x - paperW * scale / 2, world.y - paperH * scale / 2);
  options.windowMax.set(world.x + paperW * scale / 2, world.y + paperH * scale / 2);
  if (kvgi::writeDatabasePicture(db, name, options) != Acad::eOk) {
    acutPrintf(L"\nThe picture %s could not be written.", name.c_str());
    return;
  }
  acutPrintf(L"\nPicture of %gx%g mm at 1:%g written to %s.", paperW, paperH, scale, name.c_str());
}

// The current view, or with Extents the whole drawing, or with Paper a sheet at a scale.
void pictureCommand() {
  std::wstring name;
  if (!curDoc() || !askFileName(L"\nPicture file (.png, .svg, .pdf) or [Extents/Paper]: ", name) ||
      name.empty())
    return;
  // Only this copy is folded and stripped, so a file name keeps its case and any leading
  // underscore. The options cannot hide a usable file name, because a picture's name needs an
  // extension.
  std::wstring option = kvwin::toUpper(name);
  if (!option.empty() && option[0] == L'_') option.erase(0, 1);
  if (option == L"P" || option == L"PAPER") return paperPicture();
  const bool extents = option == L"E" || option == L"EXTENTS";
  if (extents && (!askFileName(L"\nPicture file (.png, .svg, .pdf): ", name) || name.empty()))
    return;
  writePictureOf(curDoc(), name, extents);
}

// Session::run removes the commands by this same name when it ends, so a command registered under
// another group would outlive the session.
constexpr const wchar_t* kHostGroup = L"KVHOST_DRAWING";

// SAVE and QSAVE share one function. The commands are modal, and each reads its answers through
// the same input queue as the script's other lines.
void registerHostCommands() {
  acedRegCmds->addCommand(kHostGroup, L"SAVE", L"SAVE", ACRX_CMD_MODAL, &saveCommand);
  acedRegCmds->addCommand(kHostGroup, L"QSAVE", L"QSAVE", ACRX_CMD_MODAL, &saveCommand);
  acedRegCmds->addCommand(kHostGroup, L"SAVEAS", L"SAVEAS", ACRX_CMD_MODAL, &saveAsCommand);
  acedRegCmds->addCommand(kHostGroup, L"OPEN", L"OPEN", ACRX_CMD_MODAL, &openCommand);
  acedRegCmds->addCommand(kHostGroup, L"PICTURE", L"PICTURE", ACRX_CMD_MODAL, &pictureCommand);
  acedRegCmds->addCommand(kHostGroup, L"DXFOUT", L"DXFOUT", ACRX_CMD_MODAL, &dxfOutCommand);
  acedRegCmds->addCommand(kHostGroup, L"DXFIN", L"DXFIN", ACRX_CMD_MODAL, &dxfInCommand);
}

}  // namespace

// A fresh host state gets the registry an installed suite would find: one release-18 product,
// and the suite's key naming the installation root. Demand-load entries are the configurator's.
// Each value is checked on every start, so a first start killed half-way is completed by the
// next one; values already there (the user's or the configurator's) are kept.
void seedRegistry() {
  using kvwin::Registry;
  const auto machine = Registry::Root::LocalMachine;
  const auto user = Registry::Root::CurrentUser;
  // The product key is cut at its last two separators: "...\Rel\Prod" gives the release key
  // "...\Rel" and the names "Rel" and "Prod". The CurVer values then lead from the AutoCAD key to
  // the release and from there to the product.
  const std::wstring product = kvlisp::kProductKey;
  const std::wstring release = product.substr(0, product.rfind(L'\\'));
  const std::wstring productName = product.substr(product.rfind(L'\\') + 1);
  const std::wstring releaseName = release.substr(release.rfind(L'\\') + 1);
  auto seed = [](Registry::Root root, const std::wstring& key, const wchar_t* name,
                 const std::wstring& value) {
    if (!Registry::getString(root, key, name)) Registry::setString(root, key, name, value);
  };
  seed(user, L"SOFTWARE\\Autodesk\\AutoCAD", L"CurVer", releaseName);
  seed(user, release, L"CurVer", productName);
  seed(machine, L"SOFTWARE\\Autodesk\\AutoCAD", L"CurVer", releaseName);
  seed(machine, release, L"CurVer", productName);
  // This is only the default. The location is read back further down before the support folder is
  // made, because a value already stored is kept and may differ.
  seed(machine, product, L"AcadLocation", L"C:\\Program Files\\AutoCAD 2010");
  // One profile, with the support path of a fresh installation.
  seed(user, product + L"\\Profiles\\<<Unnamed Profile>>\\General", L"ACAD",
       L"C:\\Program Files\\AutoCAD 2010\\support;C:\\Program Files\\AutoCAD 2010\\fonts");
  // The root has to be in the environment before this point. Once stored, the value is kept, so a
  // later start with another root does not change it here.
  seed(machine, L"SOFTWARE\\Borvane\\KV_MorIX2010", L"RUVADID2010",
       kvwin::fromUtf8(kvwin::installRoot()));
  // The product's support folder, where its start files go.
  if (std::optional<std::wstring> acad = Registry::getString(machine, product, L"AcadLocation"))
    kvwin::makeDirectories(kvwin::hostPath(*acad + L"\\Support"));
}

// Options may be written "--save FILE" or "--save=FILE". Whatever options held before is
// discarded, and after a false return it may be partly filled.
bool parseArguments(const std::vector<std::string>& args, Options& options, std::string& error) {
  options = Options{};
  options.root = KV_DEFAULT_ROOT;
  bool haveScript = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string name = arg;
    std::optional<std::string> value;
    // Split at the first equals sign, so the value may hold others: "--save=a=b" saves to "a=b". A
    // script name with an equals sign is untouched, as it does not start with two dashes.
    if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
      name = arg.substr(0, arg.find('='));
      value = arg.substr(arg.find('=') + 1);
    }
    if (name == "--help" || name == "--version") {
      if (value) {
        error = name + " takes no value";
        return false;
      }
      (name == "--help" ? options.help : options.version) = true;
    } else if (name == "--root" || name == "--state" || name == "--load" || name == "--save" ||
               name == "--picture" || name == "--dxf" || name == "--dxf-plain" ||
               name == "--dialog-pictures") {
      // Without an equals sign the next argument is the value, even when it starts with a dash.
      if (!value) {
        if (i + 1 >= args.size()) {
          error = name + " needs a value";
          return false;
        }
        value = args[++i];
      }
      // Refused because an empty text in Options means that the option was not given.
      if (value->empty()) {
        error = name + " needs a value";
        return false;
      }
      if (name == "--root")
        options.root = *value;
      else if (name == "--state")
        options.state = *value;
      else if (name == "--save")
        options.save = *value;
      else if (name == "--picture")
        options.pictures.push_back(*value);
      else if (name == "--dxf")
        options.dxf = *value;
      else if (name == "--dxf-plain")
        options.dxfPlain = *value;
      else if (name == "--dialog-pictures")
        options.dialogPictures = *value;
      else
        options.loads.push_back(*value);
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is one character long and does not come here; it falls through to become the
      // script, meaning standard input.
      error = "unknown option " + arg;
      return false;
    } else if (haveScript) {
      error = "only one script can be run";
      return false;
    } else {
      options.script = arg;
      haveScript = true;
    }
  }
  // Help and version are answered without running anything, so they are the only uses that need no
  // script.
  if (!haveScript && !options.help && !options.version) {
    error = "no script given";
    return false;
  }
  return true;
}

std::string usageText() {
  return "Usage: kvhost [options] SCRIPT\n"
         "Runs SCRIPT (a file, or - for standard input) in the headless host, one input per\n"
         "line; lines starting with ';' are comments. The transcript goes to standard output.\n"
         "\n"
         "Options:\n"
         "  --root DIR    the installation root (sets RUVADID2010); default: " KV_DEFAULT_ROOT
         "\n"
         "  --state DIR   the folder of the host's registry and state (sets KVHOST_STATE)\n"
         "  --load NAME   loads a module (a path or a name, any case, with or without .arx)\n"
         "                before the script runs; may be repeated\n"
         "  --save FILE   saves the drawing in the host's drawing file (.kvd) after the script\n"
         "  --picture FILE  writes a picture of the whole of model space after the script (.png,\n"
         "                .svg or .pdf by the extension); may be repeated\n"
         "  --dxf FILE    writes the drawing as DXF (AC1024) after the script\n"
         "  --dxf-plain FILE  the same, with custom entities as the plain entities they draw,\n"
         "                for readers that do not know their classes\n"
         "  --dialog-pictures DIR  writes a picture of each dialog as it opens into DIR\n"
         "                (NNN-name.png)\n"
         "  --help        shows this text\n"
         "  --version     shows the version\n"
         "\n"
         "Exit status: 0 done, 1 a command failed, 2 unknown command, 3 a module did not load,\n"
         "4 the script ended inside a command (it was cancelled), 5 a dialog refused an action\n"
         "(an unknown or disabled tile, a value it cannot take), 64 bad usage, 66 the script\n"
         "cannot be read.\n";
}

std::string versionText() { return "kvhost " KV_VERSION "\n"; }

Session::Session(Options options) : options_(std::move(options)) {}

// Up to the reading of the script a failure returns at once, since nothing has been opened or
// registered yet. From there on the code variable carries the outcome to the single return at the
// end, so that closing and unloading take place after a failure as well.
int Session::run() {
  if (!options_.root.empty() && !setVariable(L"RUVADID2010", absolute(options_.root))) {
    tellError("cannot set RUVADID2010");
    return kExitUsage;
  }
  if (!options_.state.empty() && !setVariable(L"KVHOST_STATE", absolute(options_.state))) {
    tellError("cannot set KVHOST_STATE");
    return kExitUsage;
  }
  // Read in full before the host starts, so an unreadable script leaves no registry, drawing or
  // module behind.
  std::optional<std::string> bytes = readAll(options_.script);
  if (!bytes) {
    tellError("cannot read the script " + options_.script);
    return kExitNoScript;
  }

  AcRxDynamicLinker* linker = acrxDynamicLinker;
  // System variables and dialog state live outside the Session, so they are reset here to keep an
  // earlier run in the same process from showing through.
  kved::resetSystemVariables();
  kved::resetDialogSession();
  kved::setDialogPictureFolder(
      options_.dialogPictures.empty() ? L"" : kvwin::fromUtf8(absolute(options_.dialogPictures)));
  registerHostCommands();
  // As the installed suite starts: AutoLISP connected, the start-up applications of the
  // registry loaded, then the drawing opened (its start files run then).
  seedRegistry();
  kvlisp::install();
  kvlisp::loadStartupApplications();
  // The modules named on the command line load after this, with a drawing already open for their
  // start-up code.
  acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  int code = kExitOk;
  for (const std::string& name : options_.loads) {
    if (!linker->loadModule(kvwin::fromUtf8(name).c_str(), false)) {
      tellError("cannot load the module " + name);
      // The first failure stops the loading, and the script and the requested files are then
      // skipped, as they could depend on the module.
      code = kExitLoadFailed;
      break;
    }
  }
  if (code == kExitOk) {
    // Blank lines are queued too, since an empty input is the Enter that ends commands such as
    // LINE. The whole script is queued before the first command runs.
    for (const std::wstring& line : splitLines(*bytes))
      if (!isComment(line)) kved::pushInput(line);
    std::wstring failed;
    // On anything but Ran, failed names the command for the message. The three outcomes get
    // separate exit statuses, so a calling script can tell a misspelt command from one that ran
    // short of answers.
    kved::CommandStatus status = kved::runQueuedCommands(&failed);
    if (status == kved::CommandStatus::Unknown) {
      tellError("unknown command \"" + kvwin::toUtf8(failed) + "\"");
      code = kExitUnknownCommand;
    } else if (status == kved::CommandStatus::InputEnded) {
      tellError("the script ended inside the command \"" + kvwin::toUtf8(failed) + "\"");
      code = kExitInputEnded;
    } else if (status != kved::CommandStatus::Ran) {
      tellError("the command \"" + kvwin::toUtf8(failed) + "\" failed");
      code = kExitCommandFailed;
    }
  }
  // Looked at only when all went well, so that a command's own failure keeps its status.
  if (code == kExitOk && kved::refusedDialogActions() > 0) {
    tellError(std::to_string(kved::refusedDialogActions()) + " dialog action(s) refused");
    code = kExitDialogRefused;
  }
  // Drops what a stopped script left in the queue, so that it cannot answer a prompt raised while
  // the files are written or the drawing is closed.
  kved::clearInput();
  // What the options ask of the drawing the script leaves, whether or not it ended well.
  if (code != kExitLoadFailed) {
    // The save comes first in the condition so that it is tried whatever the script's outcome;
    // only a status that is still good is replaced, which keeps the first failure as the one
    // reported.
    if (!options_.save.empty() && !saveTo(curDoc(), kvwin::fromUtf8(options_.save)) &&
        code == kExitOk)
      code = kExitCommandFailed;
    // All the pictures are tried, even after one fails. They show the whole drawing, unlike the
    // PICTURE command, which by default shows the current view.
    for (const std::string& picture : options_.pictures)
      if (!writePictureOf(curDoc(), kvwin::fromUtf8(picture), true) && code == kExitOk)
        code = kExitCommandFailed;
    if (!options_.dxf.empty() && !writeDxfOf(curDoc(), kvwin::fromUtf8(options_.dxf), false) &&
        code == kExitOk)
      code = kExitCommandFailed;
    if (!options_.dxfPlain.empty() &&
        !writeDxfOf(curDoc(), kvwin::fromUtf8(options_.dxfPlain), true) && code == kExitOk)
      code = kExitCommandFailed;
  }
  // The drawings close before the modules unload, because their entities may be of classes whose
  // code lives in those modules.
  acDocManager->closeAllDocuments();
  acedRegCmds->removeGroup(kHostGroup);
  linker->unloadAllModules();
  kved::endTranscriptLine();
  return code;
}

int kvhostMain(int argc, char** argv) {
  // The program name is skipped only when there is one, so argc of 0 gives an empty list and ends
  // as bad usage.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  Options options;
  std::string error;
  if (!parseArguments(args, options, error)) {
    tellError(error);
    std::string usage = usageText();
    ssize_t ignored = ::write(STDERR_FILENO, usage.data(), usage.size());
    (void)ignored;
    return kExitUsage;
  }
  if (options.help || options.version) {
    // When both are asked for, help wins. Both go to standard output with status 0, while the
    // usage text after an error goes to standard error.
    std::string text = options.help ? usageText() : versionText();
    ssize_t ignored = ::write(STDOUT_FILENO, text.data(), text.size());
    (void)ignored;
    return kExitOk;
  }
  // Mirroring covers just the run and is taken off afterwards. Options is moved into the Session
  // and must not be read after this.
  kved::setTranscriptMirror(stdout);
  int code = Session(std::move(options)).run();
  kved::setTranscriptMirror(nullptr);
  return code;
}

}  // namespace kvapp
