// A peer for the save file test: the same record as the game's, read and written by the
// runtime's own binary formatter.
//   SaveDataPeer read FILE   prints every member of FILE, one "name=value" line each
//   SaveDataPeer write FILE  writes a known record to FILE and prints it the same way
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable] public enum PartnerPrefrence { Heterosexual = 1, Homosexual = 2, Bisexual = 3 }
[Serializable] public enum RelationType { Friend = 1, InRelationShip = 2, InOpenRelationShip = 3, Ex = 4, LifePartner = 5, ExLifePartner = 6, Chiild = 7 }
[Serializable] public enum CharacterNature { Happy = 1, Sad = 2, Angry = 3 }

[Serializable]
public class SaveData {
  public int NumberofLifes;
  public bool AskedForReview;
  public bool AgeVerified;
  public bool PrivacyPolicyAccepted;
  public string playerName;
  public int age;
  public float StartCash;
  public int lastCoinedYear;
  public int LifeCoins;
  public bool RoomLess;
  public int Birthdate;
  public int BirthMonth;
  public int BirthYear;
  public int Health;
  public int Fitness;
  public int Happy;
  public int Smart;
  public int Looks;
  public float StartTimeSpeed;
  public bool drivingLicense;
  public bool IsFoodless;
  public bool IsHomeLess;
  public bool depression;
  public bool Obesity;
  public bool Fever;
  public bool Viral;
  public bool Bacterial;
  public int CharacterAvatarID;
  public PartnerPrefrence MainSxPrefer;
  public int ChildCount;
  public int[] ContactID;
  public int[] AvtarIDOfCharacters;
  public string[] CharacterNames;
  public PartnerPrefrence[] partnerPrefrence;
  public int[] BirthMonths;
  public int[] BirthDates;
  public int[] PregnentCountDown;
  public int[] Age;
  public int[] Strength;
  public int[] CharacterHour;
  public int totalCharacterHour;
  public float TotalCharacterExpenses;
  public int[] OccupationID;
  public int partnerID;
  public bool PartnerFoundedCheatedOnYou;
  public bool PlayerIsMarried;
  public int PlayerIsPregnent;
  public bool TryingForChild;
  public float[] MonthlyExpCost;
  public RelationType[] relationType;
  public int[] MonthInRelation;
  public CharacterNature[] NatureDescription;
  public bool[] OutOfContacts;
  public int MaxAdoptChildPerMonth;
  public int[] MakeLovePerMonth;
  public int MaxFriendSearchPerMonth;
  public bool[] PurposedForRelationship;
  public bool[] PurposedForMarriage;
  public bool[] CheapGifted;
  public bool[] ExpensiveGifted;
  public List<int> BirthCharThisMonth;
  public float gymCost;
  public int gymHour;
  public int gymFit;
  public float FoodCost;
  public int FoodFit;
  public int FoodHappy;
  public float LibraryCost;
  public int LibraryHour;
  public int LibraryIntelligence;
  public float SalonCost;
  public int SalonHour;
  public int SalonLooks;
  public int date;
  public int month;
  public int year;
  public bool itsFriendsBirthdate;
  public int myPropertyID;
  public int Level;
  public bool itsRented;
  public int propertyAge;
  public int TotalGarageSpace;
  public float[] UpgradeCosts;
  public int[] MyVehicleListIDs;
  public bool[] ActiveAndRunning;
  public int[] vehicleAge;
  public int totalTimeBoost;
  public float BankBalance;
  public float elegibaleLoanAmount;
  public float LeftOverDebt;
  public float MonthyPaymentAmount;
  public int InterestRate;
  public int MonthLeft;
  public float IncremenatLoanAmount;
  public int[] ActiveCourseIds;
  public int[] TimeLeft;
  public bool[] itsGraduated;
  public int[] ActiveJobIds;
  public int[] Experiance;
  public float CurrentEarningPerMonth;
  public int TotalBusinessWeekTime;
  public bool[] BusinessIsActive;
  public bool[] BusinessPassiveMode;
  public int[] BranchesCount;
  public bool[] StaffUpgraded;
  public int[] MonthlyCustomersAllowed;
  public int[] MonthlyCustomersCurrent;
  public int[] CustomerGrwothRate;
  public int[] NegativeGrowthRate;
  public float[] ProfitPerCustomer;
  public float[] TotalProfit;
  public int[] BusinessPopularity;
  public int[] BusinessPopularityBooster;
  public int[] BusinessDiscounts;
  public float[] AdvertisementBudget;
  public bool[] BusinessIsShutdown;
  public int MaxRealMinutes;
  public int NumberOfDaysBonused;
  public int LastYear;
  public int LastMonth;
  public int LastDate;
  public int LastHour;
  public int LastMin;
  public int LastSec;
  public int LastClaimYear;
  public int LastClaimMonth;
  public int LastClaimDate;
  public int LastClaimHour;
  public int LastClaimMin;
  public int LastClaimSec;
  public int LockPicks;
  public int LastJailedYear;
  public int JailedTime;
}

// Files of any build name their library differently: map the types by name alone.
sealed class AnyLibrary : SerializationBinder {
  public override Type BindToType(string assemblyName, string typeName) {
    Type local = Type.GetType(typeName);
    if (local != null) return local;
    return Type.GetType(typeName + ", " + assemblyName);
  }
}

static class Peer {
  static string Bits(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("x8"); }
  static string Text(string s) {
    if (s == null) return "null";
    return "s:" + BitConverter.ToString(Encoding.UTF8.GetBytes(s));
  }
  static string One(object v) {
    if (v == null) return "null";
    if (v is int) return ((int)v).ToString();
    if (v is float) return Bits((float)v);
    if (v is bool) return (bool)v ? "true" : "false";
    if (v is string) return Text((string)v);
    if (v is Enum) return Convert.ToInt32(v).ToString();
    return "?";
  }
  static string Show(object v) {
    if (v == null) return "null";
    if (v is string || !(v is IEnumerable)) return One(v);
    var parts = new List<string>();
    foreach (object x in (IEnumerable)v) parts.Add(One(x));
    return "[" + string.Join(",", parts.ToArray()) + "]";
  }
  static void Print(SaveData d) {
    foreach (FieldInfo f in typeof(SaveData).GetFields()) Console.WriteLine(f.Name + "=" + Show(f.GetValue(d)));
  }
  static SaveData Known() {
    var d = new SaveData();
    int n = 1;
    foreach (FieldInfo f in typeof(SaveData).GetFields()) {
      ++n;
      Type t = f.FieldType;
      if (f.Name == "ProfitPerCustomer") continue;
      if (t == typeof(int)) f.SetValue(d, n * 7 - 300);
      else if (t == typeof(float)) f.SetValue(d, n * 1.25f - 0.1f);
      else if (t == typeof(bool)) f.SetValue(d, n % 2 == 0);
      else if (t == typeof(string)) f.SetValue(d, "Zo\u00eb \"Z\" Marlow");
      else if (t == typeof(int[])) f.SetValue(d, new int[] { n, -n, 0, 1 << 30, n * 3 });
      else if (t == typeof(float[])) f.SetValue(d, new float[] { 0.5f, -1e9f, n });
      else if (t == typeof(bool[])) f.SetValue(d, new bool[] { true, false, n % 2 == 1 });
      else if (t == typeof(string[])) f.SetValue(d, new string[] { "Ada", null, null, null, "", "Ada", null });
      else if (t == typeof(List<int>)) { var l = new List<int>(); l.Add(n); l.Add(2); l.Add(3); f.SetValue(d, l); }
      else if (t == typeof(PartnerPrefrence)) f.SetValue(d, (PartnerPrefrence)(1 + n % 3));
      else if (t == typeof(PartnerPrefrence[])) f.SetValue(d, new PartnerPrefrence[] { PartnerPrefrence.Bisexual, PartnerPrefrence.Heterosexual });
      else if (t == typeof(RelationType[])) f.SetValue(d, new RelationType[] { RelationType.LifePartner, RelationType.Chiild, RelationType.Friend });
      else if (t == typeof(CharacterNature[])) f.SetValue(d, new CharacterNature[] { CharacterNature.Angry, CharacterNature.Sad, CharacterNature.Angry });
    }
    return d;
  }
  static int Main(string[] args) {
    if (args.Length != 2) { Console.Error.WriteLine("usage: SaveDataPeer read|write FILE"); return 2; }
    var formatter = new BinaryFormatter();
    formatter.Binder = new AnyLibrary();
    if (args[0] == "read") {
      using (var s = File.OpenRead(args[1])) Print((SaveData)formatter.Deserialize(s));
      return 0;
    }
    if (args[0] == "write") {
      SaveData d = Known();
      using (var s = File.Create(args[1])) formatter.Serialize(s, d);
      Print(d);
      return 0;
    }
    return 2;
  }
}
