// The runtime's side of bench/mono-reference.sh, built with tests/save/mono/SaveDataPeer.cs
// (the same record): for each FILE, deserializes it once for the record, warms up, then
// times Serialize of that record and Deserialize of FILE's bytes in-process, and prints
// "FILE deserialize_us serialize_us", each the median of 15 rounds.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

static class SaveBench {
  static double MedianMicros(Action f) {
    for (int i = 0; i < 50; ++i) f();
    long calls = 1;
    for (;;) {
      var w = Stopwatch.StartNew();
      for (long i = 0; i < calls; ++i) f();
      if (w.Elapsed.TotalMilliseconds > 20) break;
      calls *= 2;
    }
    var rounds = new List<double>();
    for (int r = 0; r < 15; ++r) {
      var w = Stopwatch.StartNew();
      for (long i = 0; i < calls; ++i) f();
      rounds.Add(w.Elapsed.TotalMilliseconds * 1000.0 / calls);
    }
    rounds.Sort();
    return rounds[rounds.Count / 2];
  }

  static int Main(string[] args) {
    var formatter = new BinaryFormatter();
    formatter.Binder = new AnyLibrary();
    foreach (string path in args) {
      byte[] bytes = File.ReadAllBytes(path);
      var record = (SaveData)formatter.Deserialize(new MemoryStream(bytes));
      double read = MedianMicros(() => formatter.Deserialize(new MemoryStream(bytes)));
      var buffer = new MemoryStream(bytes.Length * 2);
      double write = MedianMicros(() => { buffer.SetLength(0); formatter.Serialize(buffer, record); });
      Console.WriteLine(path + " " + read.ToString("F3") + " " + write.ToString("F3"));
    }
    return 0;
  }
}
