// The connection launcher: the connections of apoios.lst, the slide of the one selected (a
// click on it shows the next), and the defaults every connection starts from.
apoios : dialog {
  label = "Ligações viga-pilar";
  : row {
    : list_box { key = "lista"; label = "Ligação:"; width = 36; height = 12; }
    : image_button { key = "img"; width = 40; height = 15; color = 0; }
  }
  : button { key = "config"; label = "Padrões das ligações..."; fixed_width = true; }
  ok_cancel;
}
