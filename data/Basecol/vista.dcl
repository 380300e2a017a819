// How a column of two angles is seen in the drawing: from the front or from the side.
vista : dialog {
  label = "Vista do pilar";
  : image { key = "imagem"; width = 30; height = 10; color = 0; }
  : row {
    : button { key = "frontal"; label = "Frontal"; is_default = true; }
    : button { key = "lateral"; label = "Lateral"; is_cancel = true; }
  }
}
