// How the bolts of the single plate are laid out.
duvida : dialog {
  label = "Furação da chapa simples";
  : image { key = "img"; width = 40; height = 16; color = 0; }
  : list_box { key = "texto"; width = 50; height = 8; }
  ok_only;
}
