// The level marker and the small dialog and drawing helpers of the column plug-in.
#include "KV_Coluna18/utils/KV_Utilitarios.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObject.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/EntityLists.h"
#include "ed/Coordinates.h"
#include "ed/HostCommands.h"
#include "ed/Transcript.h"
#include "ge/AcGeMatrix3d.h"
#include "lisp/AdsLisp.h"
#include "shared/TempVarOverride.h"
#include "win/Crt.h"
#include "win/Environment.h"
#include "win/WinTypes.h"

namespace {

// Gives the column dialogs and drawings helpers that share no state and can be called in any
// order. The level marker is drawn with host commands, which hand back no entity, so the code
// finds each result by asking for the drawing's last entity. The dialog helpers write into a DCL
// dialog the caller has already opened. Colour and text style come back through a reference that
// keeps its old value when nothing is chosen or found.
constexpr double kDoisPi = 6.28318530717958647692;

// False in an empty drawing, where there is no last entity; id is then not set.
bool ultimaEntidade(AcDbObjectId& id) {
  ads_name nome;
  if (acdbEntLast(nome) != RTNORM) return false;
  return acdbGetObjectId(id, nome) == Acad::eOk;
}

}  // namespace

void InsereSimboloNivel(AcGePoint3d ponto, double nivel, double escala) {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  wchar_t caminho[MAX_PATH];
  swprintf(caminho, MAX_PATH, L"%s%s", raiz != nullptr ? raiz : L"",
           L"\\BLOCOS\\TOOLS\\SIMBOLO\\Nivel_vd.dwg");
  resbuf zero{};
  zero.restype = RTSHORT;
  zero.resval.rint = 0;
  // A running object snap could pull the insertion point to nearby geometry, so both variables are
  // 0 while the commands run.
  TempVarOverride eco(L"CMDECHO", &zero);
  TempVarOverride osnap(L"OSMODE", &zero);

  AcDbObjectId antes;
  // Remembered so that a failed insert can be told from a new entity.
  const bool haviaAntes = ultimaEntidade(antes);
  ads_point p = {ponto.x, ponto.y, ponto.z};
  acedCommand(RTSTR, L"_.insert", RTSTR, caminho, RTPOINT, p, RTREAL, escala, RTREAL, escala,
              RTREAL, 0.0, RTNONE);
  AcDbObjectId inserido;
  // No new entity: the insert failed (the host said why) and nothing of the drawing is touched.
  if (!ultimaEntidade(inserido) || (haviaAntes && inserido == antes)) return;
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, inserido, AcDb::kForWrite) == Acad::eOk) {
    AcGeMatrix3d ucs;
    acedGetCurrentUCS(ucs);
    // The command reads the point in the current UCS. Applying the inverse turns those coordinates
    // into world ones, so the marker ends at ponto in the world system; with the world UCS nothing
    // moves.
    ent->transformBy(ucs.inverse());
    // Closed before the explode command, which has to work on this same entity.
    ent->close();
  }
  ads_name nome;
  if (acdbGetAdsName(nome, inserido) != Acad::eOk) return;
  acedCommand(RTSTR, L"_.explode", RTENAME, nome, RTSTR, L"", RTNONE);
  AcDbObjectId parte;
  if (!ultimaEntidade(parte)) return;
  AcDbText* texto = nullptr;
  // The level goes into the last entity left by the explode. The typed open fails when that is not
  // a text, and nothing is written.
  if (acdbOpenObject(texto, parte, AcDb::kForWrite) == Acad::eOk) {
    wchar_t valor[64];
    swprintf(valor, 64, L"%.2f", nivel);
    texto->setTextString(valor);
    texto->close();
  }
}

AcDbObjectId GetTextStyleId(AcDbObjectId& id, const wchar_t* nome) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return id;
  if (nome == nullptr) {
    id = db->textstyle();
    return id;
  }
  AcDbTextStyleTable* tabela = nullptr;
  if (db->getTextStyleTable(tabela, AcDb::kForRead) != Acad::eOk) return id;
  AcDbObjectId achado;
  // id changes only on a hit, so a missing name gives back whatever the caller passed in.
  if (tabela->getAt(nome, achado) == Acad::eOk) id = achado;
  tabela->close();
  return id;
}

int MostraErroDcl(ads_hdlg hdlg, const wchar_t* mensagem, unsigned limite, const wchar_t* chaveFoco,
                  const wchar_t* chaveMensagem, int alerta) {
  if (hdlg == nullptr || mensagem == nullptr || chaveMensagem == nullptr) return 0;
  const std::wstring texto = mensagem;
  // Limits 1 to 5 also show the whole message, since limite - 5 would leave no text or wrap round.
  // With limite 120, a text of 121 characters becomes 115 plus the dots.
  if (limite != 0 && limite > 5 && texto.size() > limite) {
    const std::wstring cortado = texto.substr(0, limite - 5) + L"...";
    ads_set_tile(hdlg, chaveMensagem, cortado.c_str());
    // Only the low byte counts: 0x101 alerts, 0x100 does not.
    if ((alerta & 0xFF) != 0) acedAlert(mensagem);
  } else {
    ads_set_tile(hdlg, chaveMensagem, mensagem);
  }
  if (chaveFoco != nullptr) ads_mode_tile(hdlg, chaveFoco, MODE_SETFOCUS);
  return 1;
}

int EscolheCor(short& cor, int porCamada) {
  // The extra nil turns off the ByLayer and ByBlock choices of the colour dialog.
  resbuf* pedido = porCamada == 0 ? acutBuildList(RTSTR, L"acad_colordlg", RTSHORT, cor, RTNIL, 0)
                                  : acutBuildList(RTSTR, L"acad_colordlg", RTSHORT, cor, 0);
  if (pedido == nullptr) return RTERROR;
  resbuf* resposta = nullptr;
  int rc = RTERROR;
  // A cancelled dialog answers nil, not a number, so cor stays and RTERROR is returned.
  if (acedInvoke(pedido, &resposta) == RTNORM && resposta != nullptr &&
      (resposta->restype == RTSHORT || resposta->restype == RTLONG)) {
    cor = resposta->restype == RTSHORT ? resposta->resval.rint
                                       : static_cast<short>(resposta->resval.rlong);
    rc = RTNORM;
  }
  acutRelRb(resposta);
  acutRelRb(pedido);
  return rc;
}

int PreencheImagemCor(ads_hdlg hdlg, const wchar_t* chave, int cor) {
  short largura = 0, altura = 0;
  ads_start_image(hdlg, chave);
  ads_dimensions_tile(hdlg, chave, &largura, &altura);
  ads_fill_image(0, 0, largura, altura, cor);
  return ads_end_image();
}

double NormalizaAngulo(double angulo) {
  // Truncation goes towards zero, so the remainder keeps the angle's sign and a negative one needs
  // one more turn. For -9π, voltas is -4 and the remainder -π, which becomes π.
  const double voltas = std::trunc(angulo / kDoisPi);
  double resto = angulo - voltas * kDoisPi;
  if (resto < 0) resto += kDoisPi;
  return resto;
}
