;; The suite's AutoLISP start file. The configurator's line in AutoCAD's document start file
;; loads it in every drawing: it publishes the installation and loads the suite's modules once.
(princ "\nKV_MorIX: kv_morix.lsp carregado.")
(KVsetInstalado)
(kv_morix)
(princ)
