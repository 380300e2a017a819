// The arched truss's settings: support height and elbow distance.
CONFIG : dialog {
  label = "Configuracao da Trelica em Arco";
  : row {
    : image { key = "figura"; width = 30; height = 10; color = -15; }
    : column {
      : edit_box { key = "edit_altura"; label = "Altura no apoio (mm):"; edit_width = 8; }
      : edit_box { key = "edit_cotov"; label = "Cotovelo (mm):"; edit_width = 8; }
    }
  }
  : errtile { key = "error"; width = 40; }
  ok_cancel;
}
