// A dialog whose key names its title, as the plug-ins retitle their dialogs.
titled : dialog {
  key = "titulo";
  label = "Pavimentos";
  : button { key = "next"; label = "Next"; }
  : button { key = "accept"; label = "OK"; is_default = true; }
}
