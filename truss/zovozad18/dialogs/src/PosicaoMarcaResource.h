#pragma once
// Resource ids of the piece-mark position dialog: one percentage and one code per bar type.
#define IDD_POSICAOMARCA 4009
#define IDC_PM_HOR0 4110
#define IDC_PM_VERT0 4130
