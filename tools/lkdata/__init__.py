"""Generator of Larkspur's shipped data: skins, image sets, sounds, help and ini files."""
