// Benchmarks live beside this file, one program per area; Google Benchmark's main runs them all.
