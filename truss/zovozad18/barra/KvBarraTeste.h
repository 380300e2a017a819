#pragma once
// A command for trying bar drawing without the bar creation command: "KVTESTBARRAS" draws every
// LINE that carries a bar record as the member of its kind and names what it drew.
void RegistraTesteBarras();
void RemoveTesteBarras();
