#pragma once
// The spreadsheet writer: a workbook of sheets whose cells hold a text or a number, with the
// columns' widths in characters, written as a real .xlsx file. Cells are kept in memory and
// the whole file is written at Save, so a workbook that cannot be saved leaves nothing behind
// but a failure the caller can report.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "xls/XlsExport.h"

class KVXLS_API XlsSheet {
 public:
  // Rows and columns count from 0 (cell A1 is row 0, column 0). False outside the sheet's
  // limits (1,048,576 rows, 16,384 columns).
  bool SetText(int row, int col, const wchar_t* text);
  // format: the cell's number format as a spreadsheet writes it ("0", "0.00"); none for its
  // general format.
  bool SetNumber(int row, int col, double value, const wchar_t* format = nullptr);
  // The width of a column in characters (as a spreadsheet measures it); false for a negative
  // width or a column outside the sheet.
  bool SetColumnWidth(int col, double chars);
  const std::wstring& Name() const { return name_; }

 private:
  friend class XlsWorkbook;
  explicit XlsSheet(std::wstring name) : name_(std::move(name)) {}
  struct Cell {
    bool number = false;
    std::wstring text;  // a number's format
    double value = 0.0;
  };
  std::wstring name_;
  std::map<std::pair<int, int>, Cell> cells_;
  std::map<int, double> widths_;
};

class KVXLS_API XlsWorkbook {
 public:
  XlsWorkbook();
  ~XlsWorkbook();
  XlsWorkbook(const XlsWorkbook&) = delete;
  XlsWorkbook& operator=(const XlsWorkbook&) = delete;
  // A new sheet at the end; an empty name gives "Sheet1", "Sheet2" ... Null for a name that
  // another sheet has or that a spreadsheet refuses (longer than 31, or one of []:*?/\).
  XlsSheet* AddSheet(const wchar_t* name = nullptr);
  int NumSheets() const { return static_cast<int>(sheets_.size()); }
  // Writes the workbook (at least one sheet) to the path, replacing the file. False when the
  // file cannot be written; LastError then tells why.
  bool Save(const wchar_t* path);
  const std::wstring& LastError() const { return error_; }

 private:
  std::vector<std::unique_ptr<XlsSheet>> sheets_;
  std::wstring error_;
};
