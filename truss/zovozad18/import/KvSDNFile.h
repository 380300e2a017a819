#pragma once
// The steel-detailing neutral file (".sdn"): of its packets only the title packet and the
// linear members are read. The parse works on the file's bytes and calls nothing of the host;
// reading by path is the one step that opens a file.
#include <cstddef>
#include <string>
#include <vector>

#include "core/Adesk.h"
#include "zovozad18/RezuvidExport.h"

// The file's lines one by one, with the record-line rules of the format: comment lines
// skipped, lines split into tokens at blanks outside double quotes.
class ZOVOZAD18_API KvSDNLinhas {
 public:
  KvSDNLinhas(const unsigned char* bytes, std::size_t tamanho);

  // The next line without its end; false at the end of the file.
  bool Linha(std::string& linha);
  // From the start of the file, the first line equal to the text.
  bool Procura(const char* texto);
  // The next line that is not a comment, split: true when it has n tokens. The tokens are
  // kept whatever their number; the end of the file leaves none and sets fimDoArquivo.
  bool Registro(int n);
  // A record line of one token into the text; other lines leave it as it was.
  bool UmToken(std::wstring& texto);

  const std::vector<std::string>& tokens() const { return m_tokens; }
  std::wstring Texto(std::size_t i) const;
  Adesk::Int32 Inteiro(std::size_t i) const;
  double Real(std::size_t i) const;
  // Whether a record line was wanted where the file ended.
  bool fimDoArquivo() const { return m_fim; }

  static void Separa(const std::string& linha, std::vector<std::string>& tokens);

 private:
  const unsigned char* m_bytes;
  std::size_t m_tamanho;
  std::size_t m_pos = 0;
  bool m_fim = false;
  std::vector<std::string> m_tokens;
};

// One linear member: six record lines of 7, 5, 11, 2, 6 and 12 tokens.
class ZOVOZAD18_API KvSNDFLinearMember {
 public:
  KvSNDFLinearMember() = default;
  virtual ~KvSNDFLinearMember();

  // 1 when the six lines had their token counts; 0 at the first that had not (the lines read
  // so far are consumed).
  int Read(KvSDNLinhas& arquivo);

  // Line 1.
  Adesk::Int32 numeros[4] = {0, 0, 0, 0};
  std::wstring textos[2];
  Adesk::Int32 numero = 0;
  // Line 2: the section names the association; the rotation is the bar's beta angle.
  std::wstring secao;
  std::wstring material;
  double rotacao = 0;
  Adesk::Int32 espelhos[2] = {0, 0};
  // Line 3.
  double referencia[3] = {0, 0, 0};
  double inicio[3] = {0, 0, 0};
  double fim[3] = {0, 0, 0};
  double afastamentos[2] = {0, 0};
  // Line 4.
  double reais[2] = {0, 0};
  // Line 5.
  double excentricidadeInicio[3] = {0, 0, 0};
  double excentricidadeFim[3] = {0, 0, 0};
  // Line 6: token i (as an integer) shifted left by i, summed.
  Adesk::Int32 liberacoes = 0;
};

class ZOVOZAD18_API KvSDNFile {
 public:
  enum Resultado { Lido = 0, NaoAbre = 1, Formato = 2, FimDoArquivo = 3, ErroDeLeitura = 4 };

  KvSDNFile() = default;
  virtual ~KvSDNFile();

  // 0 read; 1 the file cannot be opened; 2 a packet is missing or a line is not what the
  // format says; 3 the file ends where a line was expected; 4 another read error.
  int Read(const wchar_t* path);
  int Read(const unsigned char* bytes, std::size_t tamanho);

  std::wstring titulos[4];
  Adesk::Int32 numeroLinha6 = 0;
  std::wstring textoLinha6;
  std::wstring textoLinha7;
  std::wstring unidade;
  // In file order; added as they are read, whatever count the header gives.
  std::vector<KvSNDFLinearMember> membros;

 private:
  void limpa();
};
