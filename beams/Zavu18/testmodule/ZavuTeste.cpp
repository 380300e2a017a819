// Test-only module: commands that draw the beam sheet's section views and weld callouts, one
// of each kind, mode and form, for pictures.
#include "shared/KvSoldaSimbolo.h"
#include "Zavu18/sections/KvSecaoViga.h"
#include "Zavu18/testmodule/ZavuListaTeste.h"
#include "ed/AcEdCommandStack.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

// The connection, supported-beam and connector drawers on one beam.
void ZavuDetalhes();
// The links of every member, by handle.
void ZavuLigacoes();

namespace {

constexpr const wchar_t* kGrupo = L"ZAVUTESTE";

struct Secao {
  int kind;
  const wchar_t *H, *B, *tf, *t, *gap, *lip;
};
// One plausible section of each kind.
constexpr Secao kSecoes[] = {
    {1, L"300", L"150", L"12.5", L"8", L"0", L"0"},
    {2, L"200", L"75", L"0", L"3", L"0", L"0"},
    {3, L"200", L"75", L"0", L"3", L"0", L"0"},
    {4, L"200", L"75", L"0", L"3", L"20", L"25"},
    {5, L"200", L"75", L"0", L"3", L"0", L"0"},
    {6, L"200", L"75", L"0", L"3", L"20", L"25"},
    {7, L"203.2", L"57.4", L"9.9", L"5.6", L"0", L"0"},
    {8, L"310", L"165", L"9.7", L"5.8", L"0", L"0"},
    {9, L"254", L"146", L"12.7", L"7.6", L"0", L"0"},
};

void dadosViga(ZavuListaTeste& d) {
  d.inteiro(7);
  for (int i = 1; i <= 14; ++i) d.inteiro(0);
  d.texto(L"stud");
}

void desenha(const Secao& s, const AcGePoint3d& p, int modo, int rotacao) {
  ZavuListaTeste perfil;
  PerfilSecaoTeste(perfil, s.H, s.B, s.tf, s.t, s.gap, s.lip, rotacao);
  ZavuListaTeste dados;
  dadosViga(dados);
  AcDbObjectId id;
  DrawBeamSection(p, perfil.lista(), id, s.kind, dados.lista(), modo);
}

// The nine kinds as the beam's own section, dimensioned.
void ZavuSecoes() {
  double x = 0.0;
  for (const Secao& s : kSecoes) {
    desenha(s, AcGePoint3d(x, 0, 0), kSecaoCotada, 0);
    x += 900.0;
  }
}

// Modes 0 to 3 of a welded I and of a folded channel turned by 180 degrees; a welded I drawn
// straight as the supporting beam and dimensioned.
void ZavuModos() {
  for (int modo = 0; modo < 4; ++modo) {
    desenha(kSecoes[0], AcGePoint3d(modo * 900.0, 0, 0), modo, 0);
    desenha(kSecoes[1], AcGePoint3d(modo * 900.0, -900, 0), modo, 180);
  }
  AcDbObjectId id;
  DrawWeldedISection(AcGePoint3d(0, -1800, 0), 400, 200, 12.5, 8, id, kSecaoApoio);
  DrawWeldedISection(AcGePoint3d(900, -1800, 0), 400, 200, 12.5, 8, id, kSecaoCotada);
}

// Both sides with options none, all around, both sides, and both.
void ZavuSoldas() {
  const int opcoes[4][2] = {{0, 0}, {1, 0}, {3, 0}, {1, 3}};
  for (int i = 0; i < 4; ++i) {
    AcGeIntArray o;
    for (int c : opcoes[i])
      if (c != 0) o.append(c);
    DrawWeldSymbol(AcGePoint3d(i * 400.0 + 200.0, 0, 0), 8, 10.0, nullptr, o, 1);
    DrawWeldSymbol(AcGePoint3d(i * 400.0 + 200.0, -200, 0), 8, 10.0, nullptr, o, -1);
  }
}

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      acedRegCmds->addCommand(kGrupo, L"ZAVUSECOES", L"ZAVUSECOES", ACRX_CMD_MODAL, &ZavuSecoes);
      acedRegCmds->addCommand(kGrupo, L"ZAVUMODOS", L"ZAVUMODOS", ACRX_CMD_MODAL, &ZavuModos);
      acedRegCmds->addCommand(kGrupo, L"ZAVUSOLDAS", L"ZAVUSOLDAS", ACRX_CMD_MODAL, &ZavuSoldas);
      acedRegCmds->addCommand(kGrupo, L"ZAVUDETALHES", L"ZAVUDETALHES", ACRX_CMD_MODAL,
                              &ZavuDetalhes);
      acedRegCmds->addCommand(kGrupo, L"ZAVULIGACOES", L"ZAVULIGACOES", ACRX_CMD_MODAL,
                              &ZavuLigacoes);
      break;
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup(kGrupo);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
