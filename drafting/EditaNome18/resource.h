// Resource ids of the names and templates editors.
#pragma once

#define IDD_EDITANOME 6014
#define IDD_EDITNAME 6045

// Names editor.
#define IDC_NOMES_LISTA 6076
#define IDC_NOMES_PERFIL 6067
#define IDC_NOMES_NOME 6077

// Templates editor: label and edit of each dimension row.
#define IDC_DIM_ROTULO1 6079
#define IDC_DIM_EDIT1 6080
#define IDC_DIM_ROTULO2 6081
#define IDC_DIM_EDIT2 6082
#define IDC_DIM_ROTULO3 6083
#define IDC_DIM_EDIT3 6084
#define IDC_DIM_ROTULO4 6085
#define IDC_DIM_EDIT4 6086
#define IDC_DIM_ROTULO5 6087
#define IDC_DIM_EDIT5 6088
#define IDC_DIM_ROTULO6 6089
#define IDC_DIM_EDIT6 6090
#define IDC_TIPO_PERFIL 6096
#define IDC_SLIDE 6093
#define IDC_PERF_STRING 6092
#define IDC_DIM_STRING 6078
#define IDC_EXIBICAO 6094
#define IDC_MODO_DIMENSOES 6065
#define IDC_MODO_FAVORITOS 6066
#define IDC_TITULO1 6095
#define IDC_TITULO2 6099
#define IDC_TITULO3 6100
#define IDC_TITULO4 6101
#define IDC_TITULO5 6102
#define IDC_TITULO6 6103
#define IDC_FAVORITOS 6097
