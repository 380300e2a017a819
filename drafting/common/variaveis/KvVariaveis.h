#pragma once
// The system variables a drafting command saves before its work and gives back after it.
#include <string>

// An integer variable; 0 when it cannot be read or is of another type.
short lerCurto(const wchar_t* nome);
void gravarCurto(const wchar_t* nome, short valor);
// A text variable; empty when it cannot be read or is of another type.
std::wstring lerTexto(const wchar_t* nome);
void gravarTexto(const wchar_t* nome, const std::wstring& valor);
