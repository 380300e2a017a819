// Low-level operations of the core object library, bound by name at its start-up.
