/*
 * Collects sheets of cells and column widths in memory and turns them into an .xlsx file through
 * libxlsxwriter in one go. The cell setters only check the position and fill a map entry, so
 * nothing reaches the disk before Save. Save walks the sheets in the order they were added,
 * converts names, texts and formats to UTF-8, and leaves the reason of a failure in LastError. The
 * workbook owns its sheets and never drops one, so a pointer from AddSheet holds as long as the
 * workbook lives.
 */
#include "xls/XlsWriter.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <map>
#include <system_error>

#include "win/Codepage.h"
#include "win/Crt.h"
#include "win/Paths.h"

namespace {

constexpr int kMaxRows = 1048576, kMaxCols = 16384;

bool inside(int row, int col) { return row >= 0 && col >= 0 && row < kMaxRows && col < kMaxCols; }

// Widens byte by byte; the cast through unsigned char keeps a byte above 127 from turning
// negative. Null gives an empty text.
std::wstring widen(const char* s) {
  std::wstring out;
  for (; s && *s; ++s) out += static_cast<wchar_t>(static_cast<unsigned char>(*s));
  return out;
}

}  // namespace

bool XlsSheet::SetText(int row, int col, const wchar_t* text) {
  if (!inside(row, col)) return false;
  Cell& c = cells_[{row, col}];
  c.number = false;
  c.text = text ? text : L"";
  return true;
}

bool XlsSheet::SetNumber(int row, int col, double value, const wchar_t* format) {
  if (!inside(row, col)) return false;
  Cell& c = cells_[{row, col}];
  c.number = true;
  c.text = format ? format : L"";
  c.value = value;
  return true;
}

bool XlsSheet::SetColumnWidth(int col, double chars) {
  // The negated comparison also refuses NaN, which a plain chars < 0.0 would let through.
  if (col < 0 || col >= kMaxCols || !(chars >= 0.0)) return false;
  widths_[col] = chars;
  return true;
}

XlsWorkbook::XlsWorkbook() = default;
XlsWorkbook::~XlsWorkbook() = default;

XlsSheet* XlsWorkbook::AddSheet(const wchar_t* name) {
  std::wstring n = name ? name : L"";
  if (n.empty()) {
    for (int k = NumSheets() + 1;; ++k) {
      n = L"Sheet" + std::to_wstring(k);
      bool taken = false;
      for (const auto& s : sheets_) taken = taken || s->Name() == n;
      if (!taken) break;
    }
  }
  if (n.size() > 31 || n.find_first_of(L"[]:*?/\\") != std::wstring::npos) return nullptr;
  // With "Lista" present, "LISTA" is refused too.
  for (const auto& s : sheets_)
    if (_wcsicmp(s->Name().c_str(), n.c_str()) == 0) return nullptr;
  sheets_.push_back(std::unique_ptr<XlsSheet>(new XlsSheet(n)));
  return sheets_.back().get();
}

bool XlsWorkbook::Save(const wchar_t* path) {
  error_.clear();
  if (sheets_.empty()) {
    error_ = L"the workbook has no sheet";
    return false;
  }
  const std::string file = kvwin::hostPath(path ? path : L"");
  if (file.empty()) {
    error_ = L"no file name";
    return false;
  }
  // The library writes through a temporary file beside the target, which it renames at the
  // end: a folder that is missing or closed to us fails at close with a clear status.
  lxw_workbook_options options{};
  lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
  if (!book) {
    error_ = L"the workbook cannot be made";
    return false;
  }
  bool ok = true;
  std::map<std::wstring, lxw_format*> formats;  // the workbook owns them
  // One format object per distinct text: all cells with "0.00" share a style. An empty text gives
  // null, which the library takes as no format.
  auto formatOf = [&](const std::wstring& text) -> lxw_format* {
    if (text.empty()) return nullptr;
    lxw_format*& f = formats[text];
    if (!f) {
      f = workbook_add_format(book);
      if (f) format_set_num_format(f, kvwin::toUtf8(text).c_str());
    }
    return f;
  };
  for (const auto& s : sheets_) {
    lxw_worksheet* sheet = workbook_add_worksheet(book, kvwin::toUtf8(s->Name()).c_str());
    if (!sheet) {
      ok = false;
      error_ = L"the sheet " + s->Name() + L" cannot be added";
      break;
    }
    for (const auto& [col, width] : s->widths_)
      worksheet_set_column(sheet, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), width,
                           nullptr);
    for (const auto& [at, cell] : s->cells_) {
      const auto row = static_cast<lxw_row_t>(at.first);
      const auto col = static_cast<lxw_col_t>(at.second);
      lxw_error e =
          cell.number
              ? worksheet_write_number(sheet, row, col, cell.value, formatOf(cell.text))
              : worksheet_write_string(sheet, row, col, kvwin::toUtf8(cell.text).c_str(), nullptr);
      // A refused cell does not stop the loop; the message of the first one is kept and the save
      // counts as failed.
      if (e != LXW_NO_ERROR && ok) {
        ok = false;
        error_ = widen(lxw_strerror(e));
      }
    }
  }
  // Closing writes the file and frees the book with its formats, so it must run even after an
  // earlier failure, and nothing may use book or a format afterwards.
  const lxw_error closed = workbook_close(book);
  if (closed != LXW_NO_ERROR) {
    if (ok) error_ = widen(lxw_strerror(closed));
    ok = false;
  }
  if (!ok) {
    // A file left half written is no workbook; the one that was there is gone either way.
    std::error_code ec;
    // Closing can succeed after a sheet or cell was refused; the file then exists but lacks data.
    // The error_code form keeps a failed removal from throwing.
    if (closed == LXW_NO_ERROR) std::filesystem::remove(file, ec);
  }
  return ok;
}
