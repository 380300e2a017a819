#pragma once
// What the importers share of files: a file read whole by its wide path, its lines, and the
// paths of the suite's profile lists.
#include <string>
#include <vector>

namespace kvtarvo {

// The file's bytes; false when it cannot be opened or read.
bool LeArquivo(const std::wstring& caminho, std::string& bytes);
// The lines without their ends (LF, CR LF); a last line without an end counts, an empty tail
// does not. Lines are kept whole, however long.
std::vector<std::string> Linhas(const std::string& bytes);
// "<RUVADID2010>\Perfis\Listas\<nome>"; empty when the root variable is not set.
std::wstring CaminhoLista(const wchar_t* nome);
// The decimal number at the start of a text (sign, digits, point, exponent); 0 without one.
// ok tells whether there was one.
double NumeroInicial(const char* texto, bool* ok = nullptr);

}  // namespace kvtarvo
