// How the bolts of the moment connection's end plate are laid out.
duvida : dialog {
  label = "Furação da chapa de topo";
  : image { key = "img"; width = 40; height = 16; color = 0; }
  : list_box { key = "texto"; width = 50; height = 8; }
  ok_only;
}
