"""OpenImageIO's texture system reading a document through the module, from
Python: the lookup's footprint picks the MIP level, and the tiles drawn are
the tiles the lookups touch, one per lookup in a tile of its own.

The fixture is white with a red square 1/1024 of the width at its centre:
four pixels wide at the finest level asked for here (4096 pixels a side), a
millionth of the area in a footprint as wide as the texture. The module is
found through OIIO_LIBRARY_PATH; the texture system passes no configuration,
so the finest level comes from DORLIN_IMAGEIO_MAXLEVEL.

Run as: python3 texture_system_test.py FIXTURE_FOLDER
"""
import os
import sys
import unittest

os.environ["DORLIN_IMAGEIO_MAXLEVEL"] = "12"
import OpenImageIO as oiio

FINEST_SIDE = 4096
TILES_ACROSS = FINEST_SIDE // 256
fixtures = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "fixtures", "imageio")
DOT = os.path.join(fixtures, "fine_red_dot.svg")


class texture_lookups(unittest.TestCase):
    def setUp(self):
        # A texture system of its own: nothing cached, counts from zero.
        self.ts = oiio.TextureSystem(False)

    def tearDown(self):
        oiio.TextureSystem.destroy(self.ts)

    def lookup(self, s, t, width):
        rgba = self.ts.texture(DOT, oiio.TextureOpt(), s, t, width, 0, 0, width, 4)
        self.assertEqual(len(rgba), 4, self.ts.geterror())
        return rgba

    def lookup_tile_centre(self, i):
        # Tile i of a walk through the level's tiles in strides of 37, which
        # meets every one of them once in 256 steps.
        tile = (i * 37) % (TILES_ACROSS * TILES_ACROSS)
        column, row = tile % TILES_ACROSS, tile // TILES_ACROSS
        self.lookup((column + 0.5) / TILES_ACROSS, (row + 0.5) / TILES_ACROSS, 0.5 / FINEST_SIDE)

    def tiles_created(self):
        return self.ts.getattribute("stat:tiles_created", oiio.TypeInt)

    def test_the_file_is_read_by_the_module_as_a_mip_mapped_texture(self):
        description = self.ts.imagespec(DOT)
        self.assertIsNotNone(description, self.ts.geterror())
        self.assertEqual((description.width, description.height, description.nchannels), (FINEST_SIDE, FINEST_SIDE, 4))
        self.assertEqual(self.ts.getattribute("stat:tiles_created", oiio.TypeInt), 0)

    def test_a_tiny_footprint_sees_the_fine_red_square_and_a_large_one_does_not(self):
        # Half a texel of the finest level: that level alone, where the
        # square covers the centre's texels.
        fine = self.lookup(0.5, 0.5, 0.5 / FINEST_SIDE)
        for got, want in zip(fine, (1, 0, 0, 1)):
            self.assertAlmostEqual(got, want, delta=0.02)
        # The whole texture: the coarsest levels, where the square is a
        # millionth of a white texel.
        coarse = self.lookup(0.5, 0.5, 1.0)
        for got, want in zip(coarse, (1, 1, 1, 1)):
            self.assertAlmostEqual(got, want, delta=0.02)
        # Beside the square even the finest level is white.
        beside = self.lookup(0.5 + 8.0 / FINEST_SIDE, 0.5, 0.5 / FINEST_SIDE)
        for got, want in zip(beside, (1, 1, 1, 1)):
            self.assertAlmostEqual(got, want, delta=0.02)

    def test_each_lookup_in_a_tile_of_its_own_draws_that_tile_and_no_other(self):
        # Lookups at the centres of n distinct tiles of the finest level,
        # n growing: n tiles drawn, however many of the level's 256 there are.
        looked_up = 0
        for n in (1, 4, 16, 64):
            for i in range(looked_up, n):
                self.lookup_tile_centre(i)
            looked_up = n
            self.assertEqual(self.tiles_created(), n)
        # The same lookups again: every tile comes from the cache.
        for i in range(looked_up):
            self.lookup_tile_centre(i)
        self.assertEqual(self.tiles_created(), looked_up)


if __name__ == "__main__":
    unittest.main()
