#pragma once
// The calculation report of CYPE Metálicas 3D saved as text, and its profile table: the parse
// layer reads their lines into the node and bar lists and calls nothing of the host; the import
// (LeMemoriaCype) asks for the files, guesses the plane and unit, draws and completes the bars.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ge/AcGePoint3d.h"
#include "zovozad18/RezuvidExport.h"
#include "zovozad18/import/KvListasImportacao.h"
#include "zovozad18/import/KvParametrosImportacao.h"

// The lines of a text file's bytes (code page 1252), each without its CR and LF and nothing
// more: a last line without a line feed keeps its last character. Lines are kept whole.
ZOVOZAD18_API std::vector<std::wstring> LinhasRelatorio(const unsigned char* bytes,
                                                        std::size_t size);

// A node line: the number and the three coordinates as the first four tokens (a blank ends a
// token, a minus sign starts one), each ended by a blank or a minus sign; token k goes to the
// drawing axis whose column of the import parameters is k - 1, times their unit factor.
ZOVOZAD18_API int LeLinhaNoCype(const wchar_t* line, int& number, AcGePoint3d& point);
// A bar line "12/15 ..., 2xUPN 200 (UPN)": the two node numbers and the section name after
// the next comma, up to the opening parenthesis.
ZOVOZAD18_API int LeLinhaBarraCype(const wchar_t* line, int& start, int& end, std::wstring& name);

// The node and bar tables of the report's lines, read raw with the import parameters as they
// are; null, or the message that ends the import.
ZOVOZAD18_API const wchar_t* LeRelatorioCype(const std::vector<std::wstring>& lines,
                                             ListaNosModelo& nodes, ListaBarrasModelo& bars);

// The plane and unit of raw nodes: the coordinate of least extent becomes the depth, and the
// greater extent of the other two tells metres (under 100), centimetres or millimetres (over
// 10000).
ZOVOZAD18_API void AdivinhaPlanoCype(const ListaNosModelo& nodes, ParametrosImportacaoDados& p);

// The profile table in memory: the first line that contains a section name (case-sensitive),
// looked up once per name.
class ZOVOZAD18_API TabelaPerfisCype {
 public:
  explicit TabelaPerfisCype(std::vector<std::wstring> lines) : m_linhas(std::move(lines)) {}
  // The line, or null when none contains the name.
  const wchar_t* Procura(const std::wstring& name);

 private:
  std::vector<std::wstring> m_linhas;
  std::unordered_map<std::wstring, int> m_achados;
};

// The import: true (-1) when bars were drawn, false when it stopped earlier.
ZOVOZAD18_API int LeMemoriaCype(ListaNosModelo& nodes, ListaBarrasModelo& bars);
