-- The database shipped with the program: the fixed tables and their rows.
-- Dates are ISO "yyyy-mm-dd" text; each security's table is created by the import.
PRAGMA journal_mode=WAL;
BEGIN;

CREATE TABLE 證券別 (證券編號 TEXT PRIMARY KEY, 證券名稱 TEXT, 證券類別 TEXT);

CREATE TABLE 產業別 (產業別代號 TEXT PRIMARY KEY, 產業別名稱 TEXT);
INSERT INTO 產業別 VALUES
 ('11', '(11)水泥工業'), ('12', '(12)食品工業'), ('13', '(13)塑膠工業'), ('14', '(14)紡織纖維'),
 ('15', '(15)電機機械'), ('16', '(16)電器電纜'), ('17', '(17)化學生技醫療'), ('18', '(18)玻璃陶瓷'),
 ('19', '(19)造紙工業'), ('20', '(20)鋼鐵工業'), ('21', '(21)橡膠工業'), ('22', '(22)汽車工業'),
 ('23', '(23)電子工業'), ('24', '(24)半導體業'), ('25', '(25)建材營造'), ('26', '(26)航運業'),
 ('27', '(27)觀光事業'), ('28', '(28)金融保險'), ('29', '(29)貿易百貨'), ('30', '(30)電子通路'),
 ('31', '(31)資訊服務'), ('80', '(80)管理股票'), ('90', '(90)存託憑證'), ('99', '(99)其他'),
 ('SF', '(SF)自選');

CREATE TABLE 自選 (股票代號 TEXT, 股票名稱 TEXT);

CREATE TABLE indtr (ID TEXT, KD TEXT, Bias TEXT, WR TEXT, RSI1 TEXT, RSI2 TEXT, EMA1 TEXT, EMA2 TEXT, MACD TEXT,
 MTM TEXT, AVMTM TEXT, MAV1 TEXT, MAV2 TEXT, MAV3 TEXT, MAV4 TEXT, MAV5 TEXT, MAV6 TEXT, SAR TEXT,
 ShowType TEXT, V1 TEXT, V2 TEXT, V3 TEXT);
INSERT INTO indtr VALUES ('1', '9', '12', '12', '6', '12', '12', '26', '9', '12', '10',
 '5', '10', '12', '66', '132', '200', '6', '3', '5', '10', '20');

CREATE TABLE indtrBS (IdNo INTEGER, IdName TEXT, HP REAL, MP2 REAL, MP1 REAL, LP REAL);
INSERT INTO indtrBS VALUES
 (1, 'DIF', 80, 60, 40, 20), (2, 'KD', 80, 60, 40, 20), (3, 'MTM', 80, 60, 40, 20),
 (4, 'RSI', 80, 60, 40, 20), (5, 'WR', 80, 60, 40, 20), (6, 'BIAS', 5, 1, -1, -4.5);

CREATE TABLE MyKType (KMId TEXT, KTypeId TEXT, KTypeName TEXT, KContent TEXT, K1Top REAL, K2Top REAL, K3Top REAL);

CREATE TABLE AllStk (日期 TEXT, 開盤價 REAL, 收盤價 REAL, 最高價 REAL, 最低價 REAL, 總量 INTEGER, 週別 INTEGER, 月別 INTEGER);
CREATE INDEX idxDate_AllStk ON AllStk (日期);
CREATE TABLE AllStk1 (日期 TEXT, 開盤價 REAL, 收盤價 REAL, 最高價 REAL, 最低價 REAL, 總量 INTEGER, 週別 INTEGER, 月別 INTEGER);
-- "2002" is the table of the security 中鋼 (code 2002); its days also serve the
-- maintenance conversion as the calendar of trading days with their weeks and months.
CREATE TABLE "2002" (日期 TEXT, 開盤價 REAL, 收盤價 REAL, 最高價 REAL, 最低價 REAL, 總量 INTEGER, 週別 INTEGER, 月別 INTEGER);
CREATE INDEX "idxDate_2002" ON "2002" (日期);

CREATE TABLE Tolvane (IP TEXT, PORT TEXT, LinkType TEXT);
INSERT INTO Tolvane VALUES ('', '', '1');

COMMIT;
