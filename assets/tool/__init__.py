"""Helpers shared by the asset recipes: drawing, emoji, synthesis, music, speech, encoding."""
