#pragma once
// The camber maker: lifts the nodes of a truss's bottom chord (and, when asked, of its top
// chord) onto two circular arcs that meet with a level top at the chosen point, and re-attaches
// the web members to the moved chords. Bars are lines or members (their bar axis).
#include "db/AcDbObjectIdArray.h"
#include "ge/AcGePoint3d.h"

// What the dialog's callbacks share: the camber entered, the largest one the chords allow,
// and which chords move (0 the bottom chord only, 1 both).
struct ContraFlechaDados {
  double contraFlecha = 0.0;
  double maximo = 0.0;
  int opcaoBanzos = 0;
};

// The command "kvcontraflechamaker".
void KvContraFlechaMaker();

// The end points of a bar: a line's, or a member's bar axis. False when it cannot be read.
bool LePontosBarra(const AcDbObjectId& id, AcGePoint3d& inicio, AcGePoint3d& fim);
// Writes both ends in one open; false when the bar cannot be opened for write.
bool GravaPontosBarra(const AcDbObjectId& id, const AcGePoint3d& inicio, const AcGePoint3d& fim);

// The smallest vertical distance from a top-chord node down (or up) to the bottom chord;
// false when no vertical through a top-chord node meets the bottom chord.
bool ContraFlechaMaxima(const AcDbObjectIdArray& inferior, const AcDbObjectIdArray& superior,
                        double& maximo);

// Cambers the chords by c with the apex above the bottom chord under ponto. estrutura is every
// bar of the truss; what is in neither chord is the web. False, with nothing moved, when the
// point is no valid place: its vertical meets no bottom-chord bar, or it lies over an extreme
// node of the bottom chord (one arc would have no run) or at its height.
bool AplicaContraFlecha(const AcDbObjectIdArray& inferior, const AcDbObjectIdArray& superior,
                        const AcDbObjectIdArray& estrutura, const AcGePoint3d& ponto, int opcao,
                        double c);
