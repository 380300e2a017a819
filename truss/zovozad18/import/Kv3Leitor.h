#pragma once
// The three-dimensional model file of the analysis program (".kv3"): typed items in a text or a
// binary encoding, grouped into blocks and entities, with version ranges that let newer and
// older files be read. The reader works on the file's bytes and calls nothing of the host; the
// model it keeps is the point table and the bar lines.
#include <cstddef>
#include <string>
#include <vector>

#include "zovozad18/RezuvidExport.h"
#include "core/Adesk.h"

// One bar line: its two points in millimetres, its code, its section and the section's turn.
struct Kv3Linha {
  double inicio[3];
  double fim[3];
  char designacao[64];   // empty without a profile record
  Adesk::Int32 quartos;  // quarter turns of the section about the bar axis
  Adesk::Int32 codigo;
};

// What the reader keeps of a file.
struct ZOVOZAD18_API Kv3Modelo {
  Adesk::Int32 unidades = 2;
  std::vector<double> x, y, z;  // the points, mm
  std::vector<std::string> camadas;
  std::vector<Kv3Linha> linhas;
  // The Linhas block ended before the count it announced: the lines read are kept.
  bool incompleto = false;

  void Limpa();
  // Reads a model from the bytes of a file, or from the file itself (by its wide path). A
  // missing file, another signature or a damaged Dados, Layers or Pontos block leaves no lines.
  void Le(const unsigned char* bytes, std::size_t tamanho);
  bool Le(const wchar_t* caminho);
};

class ZOVOZAD18_API Kv3Leitor {
 public:
  enum Modo { Nenhum, Texto, Binario };
  static constexpr Adesk::Int32 kVersaoLeitor = 26;
  // Bytes of a profile record that carry the section: its designation and quarter turns.
  static constexpr std::size_t kPerfilMinimo = 180;

  // The bytes must outlive the reader. Reads the signature and the header string; another
  // signature leaves the reader without a file.
  Kv3Leitor(const unsigned char* bytes, std::size_t tamanho);

  Modo modo() const { return m_modo; }
  // False once an item was not what was expected: every later read fails.
  bool aberto() const { return m_modo != Nenhum; }
  Adesk::Int32 versaoArquivo() const { return m_versao; }
  void setVersaoArquivo(Adesk::Int32 v) { m_versao = v; }
  // Bytes not yet read: the bound of every count the file gives.
  std::size_t restante() const { return m_tamanho - m_pos; }

  // The typed reads: true with the value; false (target unchanged) on another item.
  bool LeChar(char& c);
  bool LeInt(Adesk::Int32& i);
  bool LeReal(double& d);
  bool LeString(std::string& s);
  // Whether the expected block or entity name (or end mark) is next.
  bool LeBloco(const char* nome);
  bool LeEntidade(const char* nome);
  bool LeFimBloco();
  bool LeFimEntidade();
  // The end of block comes next (it is read then); nothing is read otherwise.
  bool FimBlocoSegue();
  // The bytes of a profile record; an absent record gives none and true.
  bool LePerfil(std::vector<unsigned char>& dados);
  // Text encoding: skips every line up to and including "ENDENT".
  bool PulaFimEntidade();

  // The payload's text encoding: 4 characters give 3 bytes, the first character the lowest bits.
  static int ValorCaractere(char c);
  static void DecodificaLinha(const std::string& linha, std::vector<unsigned char>& dados,
                              std::size_t tamanho);

 private:
  void fecha() { m_modo = Nenhum; }
  bool linha(std::string& s);
  bool bytes(void* destino, std::size_t n);
  bool byte(unsigned char& b);
  // The type line of a value item, past any version markers (text) or its type byte (binary).
  bool tipo(int esperado, bool marcadores);
  bool nome(int tipoItem, const char* esperado);
  bool pulaAte(const char* linhaFinal);

  const unsigned char* m_bytes;
  std::size_t m_tamanho;
  std::size_t m_pos = 0;
  Modo m_modo = Nenhum;
  Adesk::Int32 m_versao = 0;
};
