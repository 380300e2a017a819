/*
 * Numbers the dialog's controls; the type buttons run from 4043 to 4052 in table order, and
 * CfgTrelTest presses controls by these numbers.
 */
#pragma once
// Resource ids of the piece-mark position dialog.
#define IDD_POSICAOMARCA 4009
#define IDB_POSICAOMARCA 4015
#define IDC_PM_BARRA 4043
#define IDC_PM_MONTANTE 4044
#define IDC_PM_DIAGONAL 4045
#define IDC_PM_BANZO_INF 4046
#define IDC_PM_BANZO_SUP 4047
#define IDC_PM_DIZU 4048
#define IDC_PM_PILAR 4049
#define IDC_PM_GOUSSET 4050
#define IDC_PM_CHAPA 4051
#define IDC_PM_TERCA 4052
#define IDC_PM_HORIZONTAL 4053
#define IDC_PM_CIMA 4054
#define IDC_PM_BAIXO 4055
