;; The user's own start file of AutoCAD 2012
(setq kv-usuario "mantido")
