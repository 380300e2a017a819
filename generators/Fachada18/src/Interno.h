#pragma once
// What the module's sources share besides the exported state: the open dialogs that follow
// the state as it changes, and the text helpers.
#include <string>

#include "Fachada18/Fachada.h"
#include "dcl/AdsDcl.h"

namespace fch {

// The purlin and facade dialogs while they run (null otherwise).
extern ads_hdlg g_dialogoTercas;
extern ads_hdlg g_dialogoFachada;

// A dialog text read as an integer (0 when it holds none).
int inteiro(const std::wstring& texto);
std::wstring texto(long long valor);
// A tile's value as the dialog hands it, at most n characters when n is given.
std::wstring valorTile(const ads_callback_packet* p, std::size_t n = std::wstring::npos);

// Loads the file from the dialog folder and makes the dialog; false after the report "Nao
// consigo Carregar DCL !!" (the file is unloaded again).
bool abreDialogo(const wchar_t* arquivo, const wchar_t* nome, int& dcl, ads_hdlg& h);
// The slide "fachada(<nome>)" of the dialog folder in an image tile, over a fill when asked.
void mostraSlide(ads_hdlg h, const wchar_t* tile, const wchar_t* nome, bool preenche);

}  // namespace fch
