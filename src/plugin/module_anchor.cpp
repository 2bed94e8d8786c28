// The module is assembled from the front-end archive; this unit only gives it a source.
