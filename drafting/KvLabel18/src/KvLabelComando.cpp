// KVLabel: passes of dialog, point, direction and label, in the mode the settings give.
#include <cmath>
#include <string>

#include "KvLabel18/KvLabel.h"
#include "KvLabel18/src/KvLabelFrame.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/types/KvVector.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "KvObjects18/utils/KvPicking.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "ed/Coordinates.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/SystemVariables.h"
#include "variaveis/KvVariaveis.h"
#include "ed/Transcript.h"
#include "ge/acut.h"
#include "win/Crt.h"

namespace {

// Gives 0.0 when the variable cannot be read or is not a real.
double lerReal(const wchar_t* nome) {
  resbuf rb;
  if (acedGetVar(nome, &rb) != RTNORM || rb.restype != RTREAL) return 0.0;
  return rb.resval.rreal;
}

// Two points of a picked line or member outline segment, reading left to right.
bool referencia(AcGePoint3d& a, AcGePoint3d& b) {
  // The entity is opened for reading and closed on both outcomes. False, for a missed pick or an
  // entity of another kind, makes KvLabelCmd ask for an angle instead.
  AcDbObjectId id;
  int marcador = 0;
  if (getObjectAndGsMarker(id, marcador, L"\nSelecione referência:") != Acad::eOk) return false;
  AcDbEntity* e = nullptr;
  if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return false;
  bool achou = false;
  if (AcDbLine* linha = AcDbLine::cast(e)) {
    a = linha->startPoint();
    b = linha->endPoint();
    achou = true;
  } else if (KvObject* membro = KvObject::cast(e)) {
    KvVector v;
    // Markers are taken to count from 1 and segments from 0: marker 1 asks for segment 0.
    if (membro->GetVector(marcador - 1, v) != 0) {
      a = v.startPoint();
      b = v.endPoint();
      achou = true;
    }
  }
  e->close();
  // angleTo gives 0 to pi, so more than a right angle means the segment runs leftwards. From
  // (100,250) to (0,300) it is about 153 degrees, and the ends are swapped. A vertical one is
  // exactly a right angle and keeps its drawn direction.
  if (achou && AcGeVector3d::kXAxis.angleTo(b - a) > 1.5707963267948966) std::swap(a, b);
  return achou;
}

}  // namespace

// Each turn of the loop makes one label. Manual mode ends after the first; the other modes go on
// until a dialog, point or direction is cancelled. The name dialog passes its fields through
// LabelEstado and the configuration dialog its choices through LabelRun.
void KvLabelCmd() {
  LabelComando& c = LabelEstado();
  LabelExecucao& run = LabelRun();
  std::wstring* l = LabelLinhas();
  bool fim = false;
  while (!fim) {
    // Set before the dialog, because confirming it in automatic mode clears the flag again. It
    // then stays true on passes that skip the dialog, which is how the increment below knows to
    // step.
    c.primeiroLabel = true;
    const short cmdecho = lerCurto(L"CMDECHO");
    gravarCurto(L"CMDECHO", 0);
    LabelLeArquivo();
    const std::wstring dimAntes = lerTexto(L"DIMSTYLE");
    const std::wstring textoAntes = lerTexto(L"TEXTSTYLE");
    // The mode as the file says now: confirming the dialogs may change it.
    auto modo = [&] { return _wtoi(l[10].c_str()); };
    if (!((modo() == 1 && c.autoConfirmado) || c.semiContinua) && LabelDialogoNome() != 1) {
      gravarCurto(L"CMDECHO", cmdecho);
      break;
    }
    ads_point ponto;
    // This and the direction are asked before the styles change, so a cancel here has just CMDECHO
    // to put back.
    if (acedGetPoint(nullptr, L"\nClique para determinar o ponto de inserção do nome da peça:",
                     ponto) != RTNORM) {
      gravarCurto(L"CMDECHO", cmdecho);
      break;
    }
    bool comReferencia = false, comAngulo = false;
    AcGePoint3d r1, r2;
    // A continued semi-automatic label skips this and reuses the angle left in the state by the
    // label before.
    if (!c.semiContinua) {
      if (_wtoi(l[9].c_str()) == 1) comReferencia = referencia(r1, r2);
      if (!comReferencia) {
        ads_real angulo = 0;
        comAngulo = acedGetAngle(ponto, L"\nDetermine o ângulo de alinhamento:", &angulo) == RTNORM;
        if (comAngulo) c.angulo = angulo;
      }
      if (!comReferencia && !comAngulo) {
        gravarCurto(L"CMDECHO", cmdecho);
        break;
      }
    }
    if (comReferencia) {
      ads_point a = {r1.x, r1.y, r1.z}, b = {r2.x, r2.y, r2.z};
      c.angulo = acutAngle(a, b);
    }

    std::wstring dim = !run.estiloDim.empty() ? run.estiloDim : !l[3].empty() ? l[3] : L"STANDARD";
    // With the current style chosen, the name saved at the top of the pass wins over both the
    // run's and the file's.
    if (run.dimCorrente == 1) dim = dimAntes;
    acedCommand(RTSTR, L"_DIMSTYLE", RTSTR, L"restore", RTSTR, dim.c_str(), RTNONE);
    std::wstring texto = !run.estiloTexto.empty() ? run.estiloTexto
                         : !l[4].empty()          ? l[4]
                                                  : L"STANDARD";
    if (run.textoCorrente == 1) texto = textoAntes;
    acedCommand(RTSTR, L"_TEXTSTYLE", RTSTR, texto.c_str(), RTNONE);
    // Kept so that the next pass, and the next save of the file, use the same styles.
    run.estiloDim = dim;
    run.estiloTexto = texto;

    resbuf escala;
    escala.rbnext = nullptr;
    if (curDimScale(&escala) != RTNORM) escala.resval.rreal = 1.0;
    // Read after the styles are restored, since the scale belongs to the dimension style. A
    // TEXTSIZE of 2.5 at a scale of 10 gives 25.
    const double altura = lerReal(L"TEXTSIZE") * escala.resval.rreal;
    const std::wstring nome = !c.nome.empty() ? c.nome : l[0];
    // A number just confirmed in the dialog is used as typed; one carried over from the last label
    // steps first. With 5 confirmed and an increment of 2, automatic labels run 5, 7, 9. These
    // steps stay in memory and are not written to the file.
    if ((c.primeiroLabel && modo() == 1) || c.semiContinua) {
      const std::wstring& passo = run.incremento.empty() ? l[2] : run.incremento;
      c.numero = std::to_wstring(_wtoi(c.numero.c_str()) + _wtoi(passo.c_str()));
    }
    const std::wstring rotulo = nome + c.numero;
    auto* mtext = new AcDbMText();
    mtext->setTextHeight(altura);
    mtext->setContents(rotulo.c_str());
    // The point was picked in the current UCS; the entity lies in world coordinates.
    resbuf ucs, mundo;
    ucs.rbnext = mundo.rbnext = nullptr;
    ucs.restype = mundo.restype = RTSHORT;
    ucs.resval.rint = 1;
    mundo.resval.rint = 0;
    // Starts as the picked point, which is what remains if the transformation fails.
    ads_point wcs = {ponto[X], ponto[Y], ponto[Z]};
    acedTrans(ponto, &ucs, &mundo, 0, wcs);
    mtext->setLocation(AcGePoint3d(wcs[X], wcs[Y], wcs[Z]));
    mtext->setRotation(c.angulo);
    mtext->setAttachment(AcDbMText::kBottomLeft);
    AcDbObjectId id;
    // Nonzero means the drawing has taken the entity, so it is closed; otherwise it is still ours
    // to delete.
    if (append(mtext, id) != 0)
      mtext->close();
    else
      delete mtext;

    acedCommand(RTSTR, L"_DIMSTYLE", RTSTR, L"restore", RTSTR, dimAntes.c_str(), RTNONE);
    acedCommand(RTSTR, L"_TEXTSTYLE", RTSTR, textoAntes.c_str(), RTNONE);
    gravarCurto(L"CMDECHO", cmdecho);
    acutPrintf(L"\nNome da peça: %s", rotulo.c_str());
    // Set after a label is made, so the first one still goes through the dialog and the direction.
    c.semiContinua = run.semiAuto == 1;
    fim = !(modo() != 0 || c.semiContinua);
  }
  // Cleared so that the next command opens the name dialog again.
  c.autoConfirmado = false;
  c.semiContinua = false;
}
