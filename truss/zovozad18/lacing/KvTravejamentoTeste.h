#pragma once
// A command for trying the lacing without the bar creation command: "KVTESTTRAVEJAR" laces the
// members of the drawing, in drawing order, as the bar creation command laces the bars it drew.
void RegistraTesteTravejamento();
void RemoveTesteTravejamento();
