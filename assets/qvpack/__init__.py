"""The placeholder asset pack: tables of what the game names and the writers of each file kind."""
