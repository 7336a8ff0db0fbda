"""Recipe modules, one per area; generate.py imports every module in this folder."""
