// One line of text for the annotation of an elevation.
gettexto : dialog {
  label = "Texto";
  : text { key = "title_bar"; width = 40; }
  : text { key = "title_edt"; width = 40; }
  : edit_box { key = "edt_text"; edit_width = 40; edit_limit = 250; }
  ok_cancel;
}
