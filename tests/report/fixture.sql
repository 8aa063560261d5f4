-- A small deployment's data for the report templates.
insert into factividades values (1, 'Seguros generales');
insert into ftipojuridico values (1, 'Sociedad anónima');
insert into entidadmemorias values (101, 'La Previsora del Sur Compañía de Seguros S.A.', 'La Previsora del Sur',
  'Av. Corrientes 1234', 'C1043', 'Buenos Aires', null, null, '0101', '4321-0000', '4321-0001', 2025, 3, 1, 1);
insert into entidadmemorias values (502, 'Reaseguradora Atlántica S.A.', 'Reaseg. Atlántica',
  'Calle San Martín 50', '2000', 'Rosario', 'Atlantic Re Ltd., Londres', 'Juan Pérez', '0502',
  '0341-400000', null, 2025, 2, 9, 9);

insert into balancesgral values (101, 'A1', 1, 1, 'ACTIVO', 1500000.5);
insert into balancesgral values (101, 'A11', 2, 2, 'Disponibilidades', 250000.25);
insert into balancesgral values (101, ' EDRK1', 3, 2, 'Resultados técnicos', 1250000.25);
insert into balancesgral values (101, 'P1', 4, 1, 'PASIVO', 900000);
insert into balancesgral values (101, 'P11', 5, 2, 'Deudas con asegurados', -1234.5);
insert into totales values (101, 'T1', 1, 1, 'Total de primas', 777777.77);
insert into totales values (101, 'T2', 2, 2, 'Primas directas', 555555.55);
insert into cuentasramos values (101, 'C1', 1, 1, 'Primas emitidas', 333333.33);
insert into cuentasramos values (101, 'C2', 2, 2, 'Incendio', 111111.11);

insert into framos values (1, 'Incendio');
insert into framos values (2, 'Automotores');
insert into ramos values (101, 2, 1, 1, 'Primas y recargos', 4567.89);
insert into ramos values (101, 2, 2, 2, 'Directos', 4000);
insert into ramos values (101, 1, 1, 1, 'Primas de incendio', 98.7);

insert into DATOSINDICADORES values (1, 'Solvencia');
insert into DATOSINDICADORES values (2, 'Rentabilidad');
insert into findicadores values (1, 'Indicadores de solvencia', 'Capital mínimo');
insert into findicadores values (1, 'Indicadores de solvencia', 'Cobertura');
insert into findicadores values (1, 'Indicadores de solvencia', 'Liquidez');
insert into findicadores values (2, 'Indicadores de rentabilidad', 'Resultado sobre primas');
insert into indicadores (CIAID, INDICADORID, INDICADOR1, INDICADOR2, INDICADOR3) values (101, 1, 1.2345, 2500.5, -0.75);
insert into indicadores (CIAID, INDICADORID, INDICADOR1) values (101, 2, 12.5);

insert into circulares values (3998, null, '0', null, 'Circular sin fecha', 'CIRCULAR SIN FECHA');
insert into circulares values (3999, '1899-12-30', '0', '1899-12-30', 'Circular sin fecha cargada', 'CIRCULAR SIN FECHA');
insert into circulares values (4001, '1996-04-10', '0', '1899-12-30', 'Régimen de reaseguro', 'REGIMEN DE REASEGURO');
insert into circulares values (4002, '1996-08-01', '24115', '1996-08-02', 'Capitales mínimos', 'CAPITALES MINIMOS');
insert into circulares values (5100, '2003-02-03', '29212', '2003-02-01', 'Balance trimestral', 'BALANCE TRIMESTRAL');
