#pragma once
// The profile kinds by name, and what each kind means to the modules that build, read, list
// and check bars of it. The numbers are stored in drawings, bar records and lists: they never
// change. The rows hold plain data only; the member classes are named, and the modules that
// know them build and read members through these rows.
#include "KV_MorIX/KvMorixExport.h"

enum KvPerfilTipo : int {
  kvPerfilNenhum = 0,
  kvPerfilU = 1,            // "["
  kvPerfil2UFechado = 2,    // "[]"
  kvPerfil2UAberto = 3,     // "]["
  kvPerfilL = 4,            // "L"
  kvPerfil2LAba = 5,        // "LLa"
  kvPerfil2LFechado = 6,    // "LLf"
  kvPerfil2LCruz = 7,       // ">-<"
  kvPerfilCartola = 8,      // "CART"
  kvPerfilUEnr = 9,         // "UEnr"
  kvPerfilI = 10,           // "I"
  kvPerfilCaixa = 11,       // "CAIXA"
  kvPerfilLLam = 12,        // "LLam"
  kvPerfil2LLam = 13,       // "2LLam"
  kvPerfilLLLam = 14,       // "LLLam"
  kvPerfilVVLam = 15,       // "VVLam"
  kvPerfilBN = 16,          // "BN"
  kvPerfilBNLam = 17,       // "BNLam"
  kvPerfilVS = 18,          // "VS"
  kvPerfilCVS = 19,         // "CVS"
  kvPerfilCS = 20,          // "CS"
  kvPerfilILam = 21,        // "ILam"
  kvPerfilULam = 22,        // "ULam"
  kvPerfilUULam = 23,       // "UULam"
  kvPerfil2ULam = 24,       // "2ULam"
  kvPerfilZ = 25,           // "Z"
  kvPerfilLCaixa = 26,      // "LCaixa"
  kvPerfilLCruz = 27,       // "LCruz"
  kvPerfilLZ = 28,          // "LZ"
  kvPerfilRedondo = 29,     // "O"
  kvPerfilTubo = 30,        // "Tubo"
  kvPerfilBox = 31,         // "Box"
  kvPerfilIEnr = 32,        // "IEnr"
  kvPerfilIAcominas = 33,   // "I Acominas"
  kvPerfilIPSA = 34,        // "I PSA"
  kvPerfilICartola = 35,    // "I Cartola"
  kvPerfilIAmericano = 36,  // "I Americano"
  kvPerfilStudBolt = 37,    // the stud bolt, where a caller admits it
};

constexpr int kvPerfilUltimo = kvPerfilIAmericano;

// Which record dimensions a list line holds, in order (a favourite's item, the dimension
// dialog's line).
struct KvPerfilCamposLista {
  int quantos;
  int dims[6];
};

// Token k of a catalogue item goes to dimension dims[k]; kvPerfilPula leaves it out. A kind
// with no token reads nothing.
constexpr int kvPerfilPula = -1;
struct KvPerfilLeitura {
  int quantos;
  int dims[8];
};

// A test of one dimension: it fails when the value is not positive, is negative, is below
// twice dimension ref, or is not above dimension ref.
enum KvPerfilTeste : int {
  kvTestePositivo,
  kvTesteNaoNegativo,
  kvTesteDobroDe,
  kvTesteMaiorQue,
};
struct KvPerfilVerificacao {
  int dim;
  int teste;
  int ref;
  const wchar_t* mensagem;  // null ends the list
};

// How a member's section angle gives the position code of its bar record in a side view.
enum KvPerfilComparacao : int {
  kvAnguloExato,
  kvAnguloTolerante,  // the angle helpers' tolerance
  kvAnguloCentesimo,  // within 0.01
};
enum KvPerfilTroca : int {
  kvTrocaNenhuma,
  kvTroca24,     // positions 2 and 4 change places
  kvTrocaLados,  // 1 and 2, 3 and 4 change places
};
enum KvPerfilRegraEspecial : int {
  kvRegraComum,            // the angle lists
  kvRegraParZ,             // by view and angle, in every view
  kvRegraParZForaDaSecao,  // the same except in the section view
  kvRegraPorVista,         // by the side view alone
};
// Angles in eighths of a turn (1 = 45 degrees); the first match gives the position, none gives
// senao; a list with no angle leaves the position of the view.
struct KvPerfilAngulos {
  int quantos;
  int angulos[7][2];  // {angle, position}
  int senao;
};
struct KvPerfilRegraLeitura {
  int comparacao;
  bool anguloBruto;          // the stored angle, not brought into one turn
  KvPerfilAngulos esquerda;  // in the left view
  KvPerfilAngulos superior;  // in the upper view
  int troca;                 // when the member runs from right to left
  int especial;
};

// Which faces of a built-up section take batten plates, and the admissible plate length.
enum KvPerfilTravejamento : int {
  kvTravNenhum,
  kvTravDuasFaces,
  kvTravFaceSuperior,
  kvTravEixoTravado,  // on the axis, the length fixed by the gap
  kvTravEixo,
};
enum KvPerfilFaixaChapa : int {
  kvFaixaNenhuma,
  kvFaixaInterna,  // from d - 2B to d
  kvFaixaExterna,  // from d to d + 2B
  kvFaixaJusta,    // d, 1 either way
};

struct KvPerfilTraits {
  int tipo;                    // KvPerfilTipo; kvPerfilNenhum in the row of an unknown kind
  const wchar_t* classe;       // the member class that a bar of the kind is built as
  int variante;                // tells the kinds of one class apart when a member is read back
  const wchar_t* nomeUsuario;  // the user name a new member gets, or null
  KvPerfilCamposLista lista;
  KvPerfilLeitura leitura;
  double fatorMassa;     // the catalogue holds the mass of one of the pair
  bool afastamentoFora;  // dims 3 and 4 are gaps that the catalogue does not hold
  char regraLado;        // section angle of a side bar by position: 'A' to 'D'; 'V' the
                         // position chooses the view; 0 none
  int giroSecao;         // added to the section angle, in eighths of a turn
  KvPerfilRegraLeitura regraLeitura;
  bool igualaB;  // B is taken equal to H before the tests
  KvPerfilVerificacao verificacoes[6];
  int travejamento;  // KvPerfilTravejamento
  int faixaChapa;    // KvPerfilFaixaChapa
};

// The row of the kind; any kind outside 1-37 gives the row of an unknown kind (tipo 0: lists
// hold H B t d, read nothing, no member class).
KV_MORIX_API const KvPerfilTraits& GetPerfilTraits(int kind);
// The kind of a member of that class: the row of that variant whose user name is the given
// one, else the first row of that variant, else the first row of the class; 0 for a class
// that is no kind's.
KV_MORIX_API int KvPerfilTipoDaClasse(const wchar_t* classe, int variante, const wchar_t* nome);
